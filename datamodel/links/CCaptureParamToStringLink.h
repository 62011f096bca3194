// The link that writes a parameter's value as text into a string object.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/links/TBaseCaptureObjectLink.h"
#include "datamodel/objects/CParamDataToText.h"
#include "datamodel/objects/IConstParamInfo.h"
#include "datamodel/objects/IConstStringInfo.h"

namespace Zindel::DataModel::Objects
{

// The text comes from a converter that holds a copy of the source's description: by default
// "{text_value} {unit}", the description's own text for the value, a blank and the unit. The owner
// may change the converter's content, format, suffix and significant digits; every change re-writes
// the text at once (unless trigger on modify is set), as a new source does. A NaN value writes nothing.
class CCaptureParamToStringLink
    : public TBaseCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                    TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using TSource = TIConstCaptureObject<float, IConstParamInfo>;
    using TTarget = TICaptureObject<const char*, IConstStringInfo>;

    // Either may be null. Nothing is written at construction.
    CCaptureParamToStringLink(TSource* source, TTarget* target);
    ~CCaptureParamToStringLink() override;

    // With a source and a target, the target's SetValue receives the converter's text for the value.
    void Apply() override;

    CParamDataToText& GetConverter();

protected:
    // The converter takes a copy of the new source's description, or the empty one without a source.
    void OnSourceChanged() override;

private:
    void OnConverterChanged();

    CParamDataToText m_converter{"%.1f", false, "{text_value} {unit}"};
    Core::TCommand<CCaptureParamToStringLink> m_converterCommand{
        *this, &CCaptureParamToStringLink::OnConverterChanged};
};

} // namespace Zindel::DataModel::Objects
