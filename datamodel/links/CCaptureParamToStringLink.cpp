// The link that writes a parameter's value as text into a string object.
#include "datamodel/links/CCaptureParamToStringLink.h"

#include "datamodel/objects/CParamInfo.h"

#include <cmath>
#include <memory>

namespace Zindel::DataModel::Objects
{

CCaptureParamToStringLink::CCaptureParamToStringLink(TSource* source, TTarget* target)
    : TBaseCaptureObjectLink(source, target)
{
    // The base could only run its own empty hook; the converter listens only afterwards, so that
    // constructing writes nothing.
    OnSourceChanged();
    m_converter.GetChangedEvent().Connect(m_converterCommand);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    m_converter.GetChangedEvent().Disconnect(m_converterCommand);
}

void CCaptureParamToStringLink::Apply()
{
    TSource* source = GetSource();
    TTarget* target = GetTarget();
    if (source == nullptr || target == nullptr)
    {
        return;
    }
    const float value = source->GetValue();
    if (std::isnan(value))
    {
        return;
    }
    char* text = nullptr;
    m_converter.ToText(&text, value);
    const std::unique_ptr<char[]> owned(text);
    target->SetValue(text != nullptr ? text : "");
}

CParamDataToText& CCaptureParamToStringLink::GetConverter()
{
    return m_converter;
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    if (TSource* source = GetSource())
    {
        m_converter.SetParamInfo(source->GetConstInfo());
    }
    else
    {
        m_converter.SetParamInfo(CParamInfo());
    }
}

void CCaptureParamToStringLink::OnConverterChanged()
{
    if (!IsTriggerOnModify())
    {
        Apply();
    }
}

} // namespace Zindel::DataModel::Objects
