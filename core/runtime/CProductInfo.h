// The record that describes a product: name, version, copyright and comment.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/runtime/CObjectInfo.h"

#include <memory>

namespace Zindel::DataModel::Objects
{

class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    virtual const char* GetVersion() const = 0;
    virtual const char* GetCopyright() const = 0;
};

// Each text is an owned copy, or null when given null. A product record does not change, so
// nothing notifies its change event.
class CProductInfo : public virtual IConstProductInfo
{
public:
    CProductInfo(const char* name, const char* version, const char* copyright, const char* comment);
    explicit CProductInfo(const IConstProductInfo& source);
    CProductInfo(const CProductInfo& source);
    CProductInfo& operator=(const CProductInfo&) = delete;

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    ~CProductInfo() override = default;
    const char* GetVersion() const override;
    const char* GetCopyright() const override;

private:
    std::unique_ptr<char[]> m_name;
    std::unique_ptr<char[]> m_version;
    std::unique_ptr<char[]> m_copyright;
    std::unique_ptr<char[]> m_comment;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Zindel::DataModel::Objects
