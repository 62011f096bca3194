// The model factory's link elements: one-way links, the two-way connection and the multi-links, with the
// readers of the reverse switch and the refresh period that other elements share.
#include "core/attributes/NamedAttributeReaders.h"
#include "core/string/CCharStringTokenizer.h"
#include "core/timers/IRefreshTime.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/links/CCaptureCurveLink.h"
#include "datamodel/links/CCaptureParamConnection.h"
#include "datamodel/links/CCaptureParamLink.h"
#include "datamodel/links/CCaptureParamTimeLink.h"
#include "datamodel/links/CCaptureParamToStringLink.h"
#include "datamodel/links/CCaptureStringLink.h"
#include "datamodel/links/CMultipleCaptureCurveLink.h"
#include "datamodel/links/CMultipleCaptureParamLink.h"
#include "datamodel/links/CMultipleCaptureStringLink.h"
#include "formula/CFormulaCompiler.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinModelFactory.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"
#include "skin/model/ModelAttributeGroups.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
using namespace DataModel::Objects;

namespace
{

// The name id + "." + setting, or "" when the element has no id (or, unless empty ids count, an empty one).
std::string SettingName(const IConstNamedAttributes& attributes, const char* setting, bool emptyIdCounts)
{
    const char* id = attributes.GetValue(A::kId);
    if (id == nullptr || (*id == '\0' && !emptyIdCounts))
    {
        return {};
    }
    return std::string(id) + "." + setting;
}

// Calls the function with each piece of the list split at ";", empty pieces included.
template <class F>
void ForEachPiece(const Core::CCharString& list, F function)
{
    Core::CCharStringTokenizer tokenizer(list, ';');
    for (tokenizer.First(); !tokenizer.IsFinished(); tokenizer.Next())
    {
        function(tokenizer.GetToken().GetCString());
    }
}

} // namespace

template <class Link>
Link* CSkinModelFactory::CreateOneWayLink(const IConstNamedAttributes& attributes, Link* created)
{
    std::unique_ptr<Link> link(created);
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return nullptr;
    }
    Link* result = link.get();
    m_model->AddPausable(link.release(), true);
    using TSourceCommand = TConnectCommand<Link, typename Link::TSource>;
    using TTargetCommand = TConnectCommand<Link, typename Link::TTarget>;
    QueueLink(new TSourceCommand(m_dictionary, result, &Link::ConnectSource, from.GetCString()));
    QueueLink(new TTargetCommand(m_dictionary, result, &Link::ConnectTarget, to.GetCString()));
    result->SetTriggerOnModify(Containers::IsAttributeEqual(attributes, A::kTriggerCondition, "modify"));
    return result;
}

bool CSkinModelFactory::ReadReverseAttribute(DataModel::IReverse& object,
                                             const IConstNamedAttributes& attributes, const char* prefix)
{
    const std::string local = std::string(prefix != nullptr ? prefix : "") + A::kReverse;
    object.SetReverse(Containers::IsAttributeEqual(attributes, local.c_str(), "true"));
    const std::string name = SettingName(attributes, local.c_str(), false);
    const int flags = name.empty() ? 0 : m_exposure->GetParamMask(name.c_str());
    if (flags == 0)
    {
        return true;
    }
    auto wrapper = WrapperOver<TProperty<DataModel::IReverse, bool, bool>>(object)
                       .Reads(&DataModel::IReverse::IsReversed)
                       .Writes(&DataModel::IReverse::SetReverse)
                       .FollowsChanges(&object.GetReverseChangedEvent())
                       .Make();
    wrapper->GetOwnInfo().CopyFrom(
        DescribeSetting(SettingRows::kReverse, name.c_str(), object.IsReversed() ? 1.0f : 0.0f));
    return m_model->AddParam(name.c_str(), wrapper.release(), flags, 1);
}

bool CSkinModelFactory::ReadRefreshTimeAttribute(Core::IRefreshTime& object,
                                                 const IConstNamedAttributes& attributes, const char* name)
{
    const char* local = name != nullptr ? name : A::kRefreshTimeMs;
    const int previous = object.GetRefreshTime();
    if (attributes.GetValue(local) != nullptr)
    {
        object.SetRefreshTime(ClampRefreshTime(Containers::GetIntAttribute(attributes, local, previous)));
    }
    const std::string setting = SettingName(attributes, local, false);
    const int flags = setting.empty() ? 0 : m_exposure->GetParamMask(setting.c_str());
    if (flags == 0)
    {
        return true;
    }
    // Written values pass as floats, so that NaN is ignored and the rest clamped, not cast.
    auto wrapper = WrapperOver<TProperty<Core::IRefreshTime, float, float>>(object)
                       .Reads(&Core::IRefreshTime::GetRefreshTime)
                       .Writes(
                           [](Core::IRefreshTime& owner, float value)
                           {
                               if (!std::isnan(value))
                               {
                                   owner.SetRefreshTime(ClampRefreshTime(
                                       DataModel::CaptureValueConversions::TruncateToInt(value)));
                               }
                           })
                       .Make();
    wrapper->GetOwnInfo().CopyFrom(
        DescribeSetting(SettingRows::kRefreshTime, setting.c_str(), static_cast<float>(previous)));
    return m_model->AddParam(setting.c_str(), wrapper.release(), flags, 1);
}

// Neither owner announces its mode: the wrapper announces its own writes.
template <class TOwner>
bool CSkinModelFactory::PublishDiffMode(const IConstNamedAttributes& attributes, TOwner& owner)
{
    const std::string name = SettingName(attributes, "mode", true);
    const int flags = name.empty() ? 0 : m_exposure->GetParamMask(name.c_str());
    if (flags == 0)
    {
        return true;
    }
    auto wrapper = WrapperOver<TProperty<TOwner, bool, bool>>(owner)
                       .Reads(&TOwner::IsDiffMode)
                       .Writes(&TOwner::SetDiffMode)
                       .Make();
    wrapper->GetOwnInfo().CopyFrom(
        DescribeSetting(SettingRows::kDiffMode, name.c_str(), owner.IsDiffMode() ? 1.0f : 0.0f));
    return m_model->AddParam(name.c_str(), wrapper.release(), flags, 1);
}

int CSkinModelFactory::ReadDuration(const IConstNamedAttributes& attributes)
{
    const char* text = attributes.GetValue(A::kDurationMs);
    const int duration = Containers::GetIntAttribute(attributes, A::kDurationMs, -1);
    if (duration > 0 || duration == -1)
    {
        return duration;
    }
    // Zero or negative: a glide or a history of no length. The element keeps its default.
    LogMessage(IMessageLog::kWarning, (std::string(m_parser->GetCurrentElementName()) + ", '" + text +
                                       "' : Invalid duration. Using default.")
                                          .c_str());
    return -1;
}

bool CSkinModelFactory::OnParamLink(const IConstNamedAttributes& attributes)
{
    CCaptureParamLink* link = CreateOneWayLink(attributes, new CCaptureParamLink(nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    link->SetDiffMode(Containers::IsAttributeEqual(attributes, A::kMode, "diff"));
    bool formulaOk = true;
    if (const char* formula = attributes.GetValue(A::kFormula); formula != nullptr)
    {
        const char* variable = attributes.GetValue(A::kVariable);
        Math::IFunction* function =
            Math::CFormulaCompiler::CompileFunction(formula, variable != nullptr ? variable : "x");
        if (function != nullptr)
        {
            link->SetResponseFunction(function, 1);
        }
        else
        {
            LogMessage(IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            formulaOk = false;
        }
    }
    else
    {
        link->SetResponseCurve(ReadResponseCurve(attributes, A::kResponseCurve));
    }
    const bool reverse = ReadReverseAttribute(*link, attributes);
    const bool enabled = ReadEnabledAttribute(*link, attributes);
    link->SetNormalized(Containers::IsAttributeEqual(attributes, A::kNormalized, "true"));
    const bool ok = formulaOk && reverse && enabled;
    if (attributes.GetValue(A::kId) == nullptr)
    {
        return ok;
    }
    return ok && PublishDiffMode(attributes, *link);
}

bool CSkinModelFactory::OnParamToStringLink(const IConstNamedAttributes& attributes)
{
    CCaptureParamToStringLink* link =
        CreateOneWayLink(attributes, new CCaptureParamToStringLink(nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    const bool result = ReadEnabledAttribute(*link, attributes);
    ReadValueTextAttributes(link->GetConverter(), attributes);
    return result;
}

bool CSkinModelFactory::OnCurveLink(const IConstNamedAttributes& attributes)
{
    CCaptureCurveLink* link = CreateOneWayLink(attributes, new CCaptureCurveLink(nullptr, nullptr));
    return link != nullptr && ReadEnabledAttribute(*link, attributes);
}

bool CSkinModelFactory::OnStringLink(const IConstNamedAttributes& attributes)
{
    CCaptureStringLink* link = CreateOneWayLink(attributes, new CCaptureStringLink(nullptr, nullptr));
    return link != nullptr && ReadEnabledAttribute(*link, attributes);
}

bool CSkinModelFactory::OnParamAnimatedLink(const IConstNamedAttributes& attributes)
{
    System::ITimerProvider* timers = RequireTimerProvider();
    if (timers == nullptr)
    {
        return false;
    }
    CCaptureParamTimeLink* link =
        CreateOneWayLink(attributes, new CCaptureParamTimeLink(*timers, nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    const bool refresh = ReadRefreshTimeAttribute(*link, attributes);
    if (const int duration = ReadDuration(attributes); duration != -1)
    {
        link->SetDuration(duration);
    }
    const bool enabled = ReadEnabledAttribute(*link, attributes);
    return refresh && enabled;
}

bool CSkinModelFactory::OnParamConnection(const IConstNamedAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionIds(attributes, id1, id2))
    {
        return false;
    }
    auto* connection = new CCaptureParamConnection(nullptr, nullptr);
    m_model->AddPausable(connection, true);
    using TCommand = TConnectCommand<CCaptureParamConnection, TParam>;
    QueueLink(new TCommand(m_dictionary, connection, &CCaptureParamConnection::SetObject1, id1.GetCString()));
    QueueLink(new TCommand(m_dictionary, connection, &CCaptureParamConnection::SetObject2, id2.GetCString()));
    connection->SetResponseCurve(ReadResponseCurve(attributes, A::kResponseCurve));
    connection->SetDiffMode(Containers::IsAttributeEqual(attributes, A::kMode, "diff"));
    connection->SetConstraint(!Containers::IsAttributeEqual(attributes, A::kConstraint, "false"));
    const bool reverse = ReadReverseAttribute(*connection, attributes);
    const bool enabled = ReadEnabledAttribute(*connection, attributes);
    connection->SetNormalized(Containers::IsAttributeEqual(attributes, A::kNormalized, "true"));
    const bool ok = reverse && enabled;
    if (attributes.GetValue(A::kId) == nullptr)
    {
        return ok;
    }
    return ok && PublishDiffMode(attributes, *connection);
}

template <class Link>
bool CSkinModelFactory::ReadMultiLinkEnds(const IConstNamedAttributes& attributes, Link& link)
{
    link.SetTriggerOnModify(Containers::IsAttributeEqual(attributes, A::kTriggerCondition, "modify"));
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(attributes, from, to))
    {
        return false;
    }
    using TSourceCommand = TConnectCommand<Link, typename Link::TSource>;
    using TTargetCommand = TConnectCommand<Link, typename Link::TTarget>;
    ForEachPiece(from, [this, &link](const char* id)
                 { QueueLink(new TSourceCommand(m_dictionary, &link, &Link::AddSource, id)); });
    ForEachPiece(to, [this, &link](const char* id)
                 { QueueLink(new TTargetCommand(m_dictionary, &link, &Link::AddTarget, id)); });
    return ReadEnabledAttribute(link, attributes);
}

bool CSkinModelFactory::OnParamMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureParamLink();
    m_model->AddPausable(link, true);
    const bool ends = ReadMultiLinkEnds(attributes, *link);
    link->SetMuxFunction(ReadMuxFunction(attributes));
    link->SetNormalized(Containers::IsAttributeEqual(attributes, A::kNormalized, "true"));
    const bool reverse = ReadReverseAttribute(*link, attributes);
    if (attributes.GetValue(A::kTriggerMin) != nullptr)
    {
        link->EnableTriggerMin(true);
        link->SetTriggerMin(Containers::GetFloatAttribute(attributes, A::kTriggerMin, 0.0f));
    }
    if (attributes.GetValue(A::kTriggerMax) != nullptr)
    {
        link->EnableTriggerMax(true);
        link->SetTriggerMax(Containers::GetFloatAttribute(attributes, A::kTriggerMax, 0.0f));
    }
    return ends && reverse;
}

bool CSkinModelFactory::OnCurveMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureCurveLink();
    m_model->AddPausable(link, true);
    const bool result = ReadMultiLinkEnds(attributes, *link);
    if (const std::unique_ptr<TOperation> operation(ReadOperation(attributes)); operation != nullptr)
    {
        link->SetOperation(*operation);
    }
    return result;
}

bool CSkinModelFactory::OnStringMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureStringLink();
    m_model->AddPausable(link, true);
    const bool result = ReadMultiLinkEnds(attributes, *link);
    const char* separator = attributes.GetValue(A::kSeparator);
    link->SetSeparator(separator != nullptr ? separator : "");
    return result;
}

System::ITimerProvider* CSkinModelFactory::RequireTimerProvider()
{
    System::ITimerProvider* timers = m_model->GetTimerProvider();
    if (timers == nullptr)
    {
        LogMessage(IMessageLog::kError, (std::string(m_parser->GetCurrentElementName()) +
                                         ": cannot be created, the model has no timer.")
                                            .c_str());
    }
    return timers;
}

CSkinModelFactory::CElementTable CSkinModelFactory::LinkElementTable()
{
    namespace G = ModelAttributeGroups;
    using F = CSkinModelFactory;
    static constexpr const char* kEnds[] = {A::kFrom, A::kTo};
    static constexpr const char* kConnected[] = {A::kId1, A::kId2};
    static constexpr const char* kParamLinkAttributes[] = {A::kFormula,       A::kMode,    A::kNormalized,
                                                           A::kResponseCurve, A::kReverse, A::kVariable};
    static constexpr const char* kToStringAttributes[] = {A::kContent, A::kSignificantDigits, A::kValueFormat,
                                                          A::kValueSuffix};
    static constexpr const char* kAnimatedAttributes[] = {A::kDurationMs, A::kRefreshTimeMs};
    static constexpr const char* kConnectionAttributes[] = {
        A::kConstraint, A::kEnabled, A::kId, A::kMode, A::kNormalized, A::kResponseCurve, A::kReverse};
    static constexpr const char* kParamMultiAttributes[] = {A::kMuxFunction, A::kNormalized, A::kReverse,
                                                            A::kTriggerMax, A::kTriggerMin};
    static constexpr const char* kCurveMultiAttributes[] = {A::kMuxFunction};
    static constexpr const char* kStringMultiAttributes[] = {A::kSeparator};
    static constexpr const SAttributeGroup* kLink[] = {&G::kLink};
    static constexpr CElementRow kRows[] = {
        {{"PARAM_LINK", G::kLinksSection, kEnds, kParamLinkAttributes, kLink},
         &F::OnParamLink,
         &F::PreParseLink},
        {{"PARAM_TO_STRING_LINK", G::kLinksSection, kEnds, kToStringAttributes, kLink},
         &F::OnParamToStringLink,
         &F::PreParseLink},
        {{"CURVE_LINK", G::kLinksSection, kEnds, {}, kLink}, &F::OnCurveLink, &F::PreParseLink},
        {{"STRING_LINK", G::kLinksSection, kEnds, {}, kLink}, &F::OnStringLink, &F::PreParseLink},
        {{"PARAM_ANIMATED_LINK", G::kLinksSection, kEnds, kAnimatedAttributes, kLink},
         &F::OnParamAnimatedLink,
         &F::PreParseLink},
        {{"PARAM_CONNECTION", G::kLinksSection, kConnected, kConnectionAttributes, {}},
         &F::OnParamConnection,
         &F::PreParseConnection},
        {{"PARAM_MULTI_LINK", G::kMultiLinksSection, kEnds, kParamMultiAttributes, kLink},
         &F::OnParamMultiLink,
         &F::PreParseMultiLink},
        {{"CURVE_MULTI_LINK", G::kMultiLinksSection, kEnds, kCurveMultiAttributes, kLink},
         &F::OnCurveMultiLink,
         &F::PreParseMultiLink},
        {{"STRING_MULTI_LINK", G::kMultiLinksSection, kEnds, kStringMultiAttributes, kLink},
         &F::OnStringMultiLink,
         &F::PreParseMultiLink},
    };
    return {kRows, std::size(kRows)};
}

} // namespace Zindel::SkinEngine
