// The standard description of a float parameter.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/string/StringFunctions.h"
#include "datamodel/objects/IConstParamInfo.h"

#include <atomic>

namespace Zindel::DataModel::Objects
{

// Always gives a value-to-text object: given none, it stands on the default of the kind it had then,
// which it makes and owns at the first request (a parameter's description is read far less often than
// it is built). Copies (constructor or assignment) take their own clone of it and never the listeners;
// assignment is CopyFrom, so descriptions in collections copy like any value.
class CParamInfo : public virtual IParamInfo
{
public:
    // The empty description: kind real, "" for the three texts, range and default 0, its own default
    // value-to-text.
    CParamInfo();
    // Texts are copied (null stays null); numbers are stored as they are. A null valueToText gives the
    // kind's default converter, owned whatever owned says.
    CParamInfo(int kind, const char* name, const char* unit, const char* comment,
               IParamValueToText* valueToText, float min, float max, float defaultValue, bool owned);
    CParamInfo(const CParamInfo& other);
    explicit CParamInfo(const IConstParamInfo& other);
    CParamInfo& operator=(const CParamInfo& other);
    CParamInfo& operator=(const IConstParamInfo& other);

    // "%.0f" for the boolean, integer and two-state kinds, "%.2f" for every other kind.
    static const char* GetDefaultValueFormat(int kind);
    // A new "{value}" converter in the kind's default format, without unit prefix; the caller owns it.
    static IParamValueToText* CreateDefaultValueToText(int kind);

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    ~CParamInfo() override;
    int GetKind() const override;
    const char* GetUnit() const override;
    IParamValueToText* GetValueToText() const override;
    float GetMin() const override;
    float GetDefault() const override;
    float GetMax() const override;

    void SetKind(int kind) override;
    void SetName(const char* name) override;
    void SetUnit(const char* unit) override;
    void SetComment(const char* comment) override;
    void SetMin(float min) override;
    void SetDefault(float value) override;
    void SetMax(float max) override;
    // Handing in the object already held keeps it alive under the new flag. A null object gives the
    // kind's default converter, owned, so a description is never without one.
    void SetValueToText(IParamValueToText* valueToText, bool owned) override;
    void CopyFrom(const IConstParamInfo& source) override;

private:
    // What a copy takes of a source's converter: an owned clone, or no object and the kind whose default
    // stands in when the source has none (or has not made its default yet).
    struct SValueToTextCopy
    {
        IParamValueToText* clone;
        int defaultKind;
    };
    static SValueToTextCopy CopyValueToText(const IConstParamInfo& source);
    // Holds the converter (null: the default of defaultKind, made when asked for) under the flag. The
    // object held before is destroyed when owned, unless it is the new one, which stays alive.
    void ReplaceValueToText(IParamValueToText* valueToText, bool owned, int defaultKind);
    // Stores number when it differs from field (NaN never does); true when it did.
    static bool StoreNumber(float& field, float number);
    void NotifyChanged() const;

    int m_kind;
    Core::CText m_name;
    Core::CText m_unit;
    Core::CText m_comment;
    float m_min;
    float m_max;
    float m_default;
    // Null until the default converter is asked for; readers on several threads may make it at once,
    // and the first to store it wins. Only the owner's thread replaces it.
    mutable std::atomic<IParamValueToText*> m_valueToText;
    // Whether the held converter is deleted with the description; a default one always is.
    bool m_valueToTextOwned;
    int m_defaultKind;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Zindel::DataModel::Objects
