// The description of an object shown to the user: a name, a comment and a change event.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/string/CCharString.h"

namespace Zindel::DataModel
{

class IConstObjectInfo
{
public:
    virtual const char* GetName() const = 0;
    virtual const char* GetComment() const = 0;
    // Listeners connect through read-only views too, so the event is handed out by a const operation.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    virtual ~IConstObjectInfo() = default;
};

class IObjectInfo : public virtual IConstObjectInfo
{
public:
    virtual void SetName(const char* name) = 0;
    virtual void SetComment(const char* comment) = 0;
};

// Texts are owned copies ("" for null). Every setter notifies the change event, also when the text
// does not change.
class CObjectInfo : public virtual IObjectInfo
{
public:
    explicit CObjectInfo(const char* name = nullptr, const char* comment = nullptr);
    CObjectInfo(const CObjectInfo&) = delete;

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    ~CObjectInfo() override = default;
    void SetName(const char* name) override;
    void SetComment(const char* comment) override;
    // Takes the source's name and comment, then notifies once.
    virtual void CopyFrom(const IConstObjectInfo& source);

    // Both go through CopyFrom, so a derived description's own copy runs.
    CObjectInfo& operator=(const IConstObjectInfo& source);
    CObjectInfo& operator=(const CObjectInfo& source);

protected:
    // For a derived CopyFrom that copies further fields and notifies once after them.
    void CopyTextsFrom(const IConstObjectInfo& source);
    void NotifyChanged() const;

private:
    mutable Core::CEventProvider m_changedEvent;
    Core::CCharString m_name;
    Core::CCharString m_comment;
};

} // namespace Zindel::DataModel
