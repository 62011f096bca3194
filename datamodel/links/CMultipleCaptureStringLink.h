// The multiple string link: targets follow the texts of many strings joined with a separator.
#pragma once

#include "core/string/CCharString.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/TMultipleCaptureObjectLink.h"
#include "datamodel/objects/IConstStringInfo.h"

namespace Zindel::DataModel::Objects
{

// Every target, one that is also a source included, receives the sources' texts in list order with
// the separator between them (the empty text without sources); a string object ignores a text equal to
// its own.
class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                        TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using TSource = TIConstCaptureObject<const char*, IConstStringInfo>;
    using TTarget = TICaptureObject<const char*, IConstStringInfo>;

    // An empty separator.
    CMultipleCaptureStringLink() = default;
    ~CMultipleCaptureStringLink() override = default;

    void Apply(TSource* changedSource) override;

    // A different text (null counts as "") is kept as a copy and applied at once when the link is
    // enabled, even while paused, unless trigger on modify is set.
    void SetSeparator(const char* separator);
    const char* GetSeparator() const { return m_separator.GetCString(); }

private:
    Core::CCharString m_separator;
};

} // namespace Zindel::DataModel::Objects
