// The link elements, an element set over the model context: one-way links, the two-way connection and the
// multi-links, with the readers of their ends and combining functions.
#include "core/attributes/NamedAttributeReaders.h"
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
#include "math/functions/FunctionsLibrary.h"
#include "math/functions/TFunctionsOperation.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/LinkSettings.h"
#include "skin/model/ModelAttributeGroups.h"
#include "skin/model/ModelElementSets.h"

#include <cstring>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Core::CCharString;
using Core::IMessageLog;
using namespace DataModel::Objects;

namespace
{

// Reads both named attributes and succeeds only when each value has length. Otherwise one error is
// logged with the current element's name, the kind word and the attribute taken as missing. That
// is the second attribute when its value is empty, else the first, so with both empty only the
// second is named. A link with only a from value logs the element name, then ": invalid link,
// missing ", the to attribute's name and " attribute.".
bool ReadPairOfIds(ISkinModelContext& context, const IConstNamedAttributes& attributes, const char* first,
                   const char* second, const char* kind, CCharString& firstValue, CCharString& secondValue)
{
    firstValue = attributes.GetValue(first);
    secondValue = attributes.GetValue(second);
    if (firstValue.GetLength() > 0 && secondValue.GetLength() > 0)
    {
        return true;
    }
    const char* missing = secondValue.GetLength() == 0 ? second : first;
    context.LogMessage(IMessageLog::kError, (std::string(context.GetParser().GetCurrentElementName()) +
                                             ": invalid " + kind + ", missing " + missing + " attribute.")
                                                .c_str());
    return false;
}

// Handles the link elements for one model context. The On methods build an object during the
// parse, and the PreParse methods only record the ids of the ends during the pre-parse. Each built
// object goes to the target model at once. Its ends are joined later by commands on the link
// queue, which look the ids up in the objects dictionary at MODEL end.
class CLinkElements
{
public:
    explicit CLinkElements(ISkinModelContext& context) : m_context(context) {}

    bool OnParamLink(const IConstNamedAttributes& attributes);
    bool OnParamToStringLink(const IConstNamedAttributes& attributes);
    bool OnCurveLink(const IConstNamedAttributes& attributes);
    bool OnStringLink(const IConstNamedAttributes& attributes);
    bool OnParamAnimatedLink(const IConstNamedAttributes& attributes);
    bool OnParamConnection(const IConstNamedAttributes& attributes);
    bool OnParamMultiLink(const IConstNamedAttributes& attributes);
    bool OnCurveMultiLink(const IConstNamedAttributes& attributes);
    bool OnStringMultiLink(const IConstNamedAttributes& attributes);

    // One-way links and multi-links read the same from and to attributes; only multi-links treat
    // them as lists.
    bool PreParseLink(const IConstNamedAttributes& attributes)
    {
        return PreParsePair(attributes, &ReadLinkEnds, false);
    }
    bool PreParseMultiLink(const IConstNamedAttributes& attributes)
    {
        return PreParsePair(attributes, &ReadLinkEnds, true);
    }
    // Connections read id1 and id2 instead, each a single id.
    bool PreParseConnection(const IConstNamedAttributes& attributes)
    {
        return PreParsePair(attributes, &ReadConnectionIds, false);
    }

private:
    using TPairReader = bool (*)(ISkinModelContext&, const IConstNamedAttributes&, CCharString&,
                                 CCharString&);
    // Reads two ids with the reader and records them, split at ";" when lists is set.
    bool PreParsePair(const IConstNamedAttributes& attributes, TPairReader read, bool lists);
    template <class Link>
    Link* CreateOneWayLink(const IConstNamedAttributes& attributes, Link* link);
    // Publishes the link's or the connection's diff mode as id.mode when referenced; true unless the model
    // refused it.
    template <class TOwner>
    bool PublishDiffMode(const IConstNamedAttributes& attributes, TOwner& owner);
    // The sources and targets of a multi-link, queued by id, its trigger condition and enable state.
    template <class Link>
    bool ReadMultiLinkEnds(const IConstNamedAttributes& attributes, Link& link);

    // Borrowed, not owned: the context must stay alive for as long as any handler of this object
    // can be called.
    ISkinModelContext& m_context;
};

// When the reader fails it has already logged, and neither id is referenced. Otherwise first is
// referenced before second. With lists set, ReferenceListed records every listed id; without it,
// each string is referenced whole.
bool CLinkElements::PreParsePair(const IConstNamedAttributes& attributes, TPairReader read, bool lists)
{
    CCharString first;
    CCharString second;
    if (!read(m_context, attributes, first, second))
    {
        return false;
    }
    for (const CCharString* ids : {&first, &second})
    {
        if (lists)
        {
            ReferenceListed(m_context.GetExposure(), ids->GetCString());
        }
        else
        {
            m_context.GetExposure().Reference(ids->GetCString());
        }
    }
    return true;
}

// Takes the new link, reads its from and to ids, and only then hands the link to the target model.
// A link with a missing end is therefore deleted by the unique_ptr and never reaches the model.
// Null tells the caller the ends were missing and the error is already logged.
template <class Link>
Link* CLinkElements::CreateOneWayLink(const IConstNamedAttributes& attributes, Link* created)
{
    std::unique_ptr<Link> link(created);
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(m_context, attributes, from, to))
    {
        return nullptr;
    }
    // The raw pointer is taken before release, so the connect commands and the caller can still
    // reach the link once the model holds it.
    Link* result = link.get();
    m_context.GetTargetModel().AddPausable(link.release(), true);
    using TSourceCommand = TConnectCommand<Link, typename Link::TSource>;
    using TTargetCommand = TConnectCommand<Link, typename Link::TTarget>;
    // The source command is queued before the target command, so at MODEL end the link is
    // connected to its source first.
    m_context.QueueLink(new TSourceCommand(&m_context.GetObjectsDictionary(), result, &Link::ConnectSource,
                                           from.GetCString()));
    m_context.QueueLink(
        new TTargetCommand(&m_context.GetObjectsDictionary(), result, &Link::ConnectTarget, to.GetCString()));
    // Only the exact value "modify" turns on triggering on modification; any other value, or none,
    // leaves it off.
    result->SetTriggerOnModify(Containers::IsAttributeEqual(attributes, A::kTriggerCondition, "modify"));
    return result;
}

// Neither owner announces its mode: the wrapper announces its own writes.
template <class TOwner>
bool CLinkElements::PublishDiffMode(const IConstNamedAttributes& attributes, TOwner& owner)
{
    const std::string name = SettingName(attributes, "mode", true);
    const int flags = name.empty() ? 0 : m_context.GetExposure().GetParamMask(name.c_str());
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
    return m_context.GetTargetModel().AddParam(name.c_str(), wrapper.release(), flags, 1);
}

bool CLinkElements::OnParamLink(const IConstNamedAttributes& attributes)
{
    CCaptureParamLink* link = CreateOneWayLink(attributes, new CCaptureParamLink(nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    // The mode is set here, before PublishDiffMode runs, so the published default matches the
    // file.
    link->SetDiffMode(Containers::IsAttributeEqual(attributes, A::kMode, "diff"));
    bool formulaOk = true;
    // A formula takes precedence over response_curve, which is then not read at all. The formula's
    // variable name defaults to "x".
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
            // The element fails, but the link is already in the model and keeps running without a
            // response set by this element.
            m_context.LogMessage(IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            formulaOk = false;
        }
    }
    else
    {
        link->SetResponseCurve(m_context.ReadResponseCurve(attributes, A::kResponseCurve));
    }
    // Reverse and enabled are read into separate values before they are combined, so both readers
    // run and log even after an earlier failure.
    const bool reverse = m_context.ReadReverseAttribute(*link, attributes, nullptr);
    const bool enabled = m_context.ReadEnabledAttribute(*link, attributes, nullptr);
    link->SetNormalized(Containers::IsAttributeEqual(attributes, A::kNormalized, "true"));
    const bool ok = formulaOk && reverse && enabled;
    // Without an id attribute there is no name to publish the mode under. With one, the && skips
    // publishing when anything earlier failed.
    if (attributes.GetValue(A::kId) == nullptr)
    {
        return ok;
    }
    return ok && PublishDiffMode(attributes, *link);
}

bool CLinkElements::OnParamToStringLink(const IConstNamedAttributes& attributes)
{
    CCaptureParamToStringLink* link =
        CreateOneWayLink(attributes, new CCaptureParamToStringLink(nullptr, nullptr));
    if (link == nullptr)
    {
        return false;
    }
    // Only the enabled reader decides the result; the result of the value-to-text reader is
    // ignored.
    const bool result = m_context.ReadEnabledAttribute(*link, attributes, nullptr);
    m_context.ReadValueTextAttributes(link->GetConverter(), attributes);
    return result;
}

bool CLinkElements::OnCurveLink(const IConstNamedAttributes& attributes)
{
    CCaptureCurveLink* link = CreateOneWayLink(attributes, new CCaptureCurveLink(nullptr, nullptr));
    // The && stops at a null link, whose error ReadLinkEnds has already logged.
    return link != nullptr && m_context.ReadEnabledAttribute(*link, attributes, nullptr);
}

bool CLinkElements::OnStringLink(const IConstNamedAttributes& attributes)
{
    CCaptureStringLink* link = CreateOneWayLink(attributes, new CCaptureStringLink(nullptr, nullptr));
    return link != nullptr && m_context.ReadEnabledAttribute(*link, attributes, nullptr);
}

bool CLinkElements::OnParamAnimatedLink(const IConstNamedAttributes& attributes)
{
    // The timer provider is checked before the link is created, so without one no link is built
    // and RequireTimerProvider has logged the error.
    System::ITimerProvider* timers = m_context.RequireTimerProvider();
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
    // Refresh and enabled are read into separate values so both run before the results are
    // combined.
    const bool refresh = m_context.ReadRefreshTimeAttribute(*link, attributes, nullptr);
    // -1 means there is no usable duration_ms, and the link keeps its own duration.
    if (const int duration = m_context.ReadDuration(attributes); duration != -1)
    {
        link->SetDuration(duration);
    }
    const bool enabled = m_context.ReadEnabledAttribute(*link, attributes, nullptr);
    return refresh && enabled;
}

// Unlike the one-way links, the ids are read before the object is made, so a failure leaves
// nothing to delete. The connection then goes straight to the model.
bool CLinkElements::OnParamConnection(const IConstNamedAttributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (!ReadConnectionIds(m_context, attributes, id1, id2))
    {
        return false;
    }
    auto* connection = new CCaptureParamConnection(nullptr, nullptr);
    m_context.GetTargetModel().AddPausable(connection, true);
    using TCommand = TConnectCommand<CCaptureParamConnection, TParam>;
    // Object1 and object2 are joined by id on the link queue at MODEL end, id1 before id2.
    m_context.QueueLink(new TCommand(&m_context.GetObjectsDictionary(), connection,
                                     &CCaptureParamConnection::SetObject1, id1.GetCString()));
    m_context.QueueLink(new TCommand(&m_context.GetObjectsDictionary(), connection,
                                     &CCaptureParamConnection::SetObject2, id2.GetCString()));
    connection->SetResponseCurve(m_context.ReadResponseCurve(attributes, A::kResponseCurve));
    connection->SetDiffMode(Containers::IsAttributeEqual(attributes, A::kMode, "diff"));
    // The constraint is on by default; only the exact value "false" turns it off.
    connection->SetConstraint(!Containers::IsAttributeEqual(attributes, A::kConstraint, "false"));
    const bool reverse = m_context.ReadReverseAttribute(*connection, attributes, nullptr);
    const bool enabled = m_context.ReadEnabledAttribute(*connection, attributes, nullptr);
    connection->SetNormalized(Containers::IsAttributeEqual(attributes, A::kNormalized, "true"));
    const bool ok = reverse && enabled;
    if (attributes.GetValue(A::kId) == nullptr)
    {
        return ok;
    }
    return ok && PublishDiffMode(attributes, *connection);
}

// The trigger condition is set before the ends are read, so it holds even when the ends are
// missing. A missing end returns false before enabled is read. Each id listed in from or to gets
// its own command that adds it as a source or a target, so a from list of two ids queues two
// source commands.
template <class Link>
bool CLinkElements::ReadMultiLinkEnds(const IConstNamedAttributes& attributes, Link& link)
{
    link.SetTriggerOnModify(Containers::IsAttributeEqual(attributes, A::kTriggerCondition, "modify"));
    Core::CCharString from;
    Core::CCharString to;
    if (!ReadLinkEnds(m_context, attributes, from, to))
    {
        return false;
    }
    using TSourceCommand = TConnectCommand<Link, typename Link::TSource>;
    using TTargetCommand = TConnectCommand<Link, typename Link::TTarget>;
    ForEachListed(from.GetCString(),
                  [this, &link](const char* id) {
                      m_context.QueueLink(
                          new TSourceCommand(&m_context.GetObjectsDictionary(), &link, &Link::AddSource, id));
                  });
    ForEachListed(to.GetCString(),
                  [this, &link](const char* id) {
                      m_context.QueueLink(
                          new TTargetCommand(&m_context.GetObjectsDictionary(), &link, &Link::AddTarget, id));
                  });
    return m_context.ReadEnabledAttribute(link, attributes, nullptr);
}

// The link joins the model before its ends are read, so it stays there even when the element
// fails. Only the ends and reverse decide the result. The mux function falls back to the mean.
bool CLinkElements::OnParamMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureParamLink();
    m_context.GetTargetModel().AddPausable(link, true);
    const bool ends = ReadMultiLinkEnds(attributes, *link);
    link->SetMuxFunction(ReadMuxFunction(attributes));
    link->SetNormalized(Containers::IsAttributeEqual(attributes, A::kNormalized, "true"));
    const bool reverse = m_context.ReadReverseAttribute(*link, attributes, nullptr);
    // A trigger bound is enabled only when its attribute is present; its value is then read with 0
    // as the fallback.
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

bool CLinkElements::OnCurveMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureCurveLink();
    m_context.GetTargetModel().AddPausable(link, true);
    const bool result = ReadMultiLinkEnds(attributes, *link);
    // ReadOperation returns a new operation or null. The unique_ptr destroys it once SetOperation
    // returns. A missing or unknown name leaves the link's operation as it was, and the result is
    // unaffected.
    if (const std::unique_ptr<TCurveOperation> operation(ReadOperation(attributes)); operation != nullptr)
    {
        link->SetOperation(*operation);
    }
    return result;
}

bool CLinkElements::OnStringMultiLink(const IConstNamedAttributes& attributes)
{
    auto* link = new CMultipleCaptureStringLink();
    m_context.GetTargetModel().AddPausable(link, true);
    const bool result = ReadMultiLinkEnds(attributes, *link);
    const char* separator = attributes.GetValue(A::kSeparator);
    // A missing separator is passed as an empty string, never as null.
    link->SetSeparator(separator != nullptr ? separator : "");
    return result;
}

// Each row ties an element name to its documentation heading, its end attributes, its other
// attributes and groups, and to its handler and pre-parse handler. The tables are static, so the
// returned list stays valid after the call. AddLinkElements and AppendLinkElementInfos both read
// these rows, which keeps building and documentation in step.
TConstList<TModelRow<CLinkElements>> LinkElementRows()
{
    namespace G = ModelAttributeGroups;
    using E = CLinkElements;
    static constexpr const char* kEnds[] = {A::kFrom, A::kTo};
    static constexpr const char* kConnected[] = {A::kId1, A::kId2};
    static constexpr const char* kParamLinkAttributes[] = {A::kFormula,       A::kMode,    A::kNormalized,
                                                           A::kResponseCurve, A::kReverse, A::kVariable};
    static constexpr const char* kToStringAttributes[] = {A::kContent, A::kSignificantDigits, A::kValueFormat,
                                                          A::kValueSuffix};
    static constexpr const char* kAnimatedAttributes[] = {A::kDurationMs, A::kRefreshTimeMs};
    // The connection lists enabled and id itself and takes no link group, since it reads no
    // trigger_condition.
    static constexpr const char* kConnectionAttributes[] = {
        A::kConstraint, A::kEnabled, A::kId, A::kMode, A::kNormalized, A::kResponseCurve, A::kReverse};
    static constexpr const char* kParamMultiAttributes[] = {A::kMuxFunction, A::kNormalized, A::kReverse,
                                                            A::kTriggerMax, A::kTriggerMin};
    // For curve multi-links, mux_function names the operation that ReadOperation picks, not a mux
    // function.
    static constexpr const char* kCurveMultiAttributes[] = {A::kMuxFunction};
    static constexpr const char* kStringMultiAttributes[] = {A::kSeparator};
    static constexpr const SAttributeGroup* kLink[] = {&G::kLink};
    static constexpr TModelRow<E> kRows[] = {
        ModelRow({"PARAM_LINK", G::kLinksSection, kEnds, kParamLinkAttributes, kLink}, &E::OnParamLink,
                 &E::PreParseLink),
        ModelRow({"PARAM_TO_STRING_LINK", G::kLinksSection, kEnds, kToStringAttributes, kLink},
                 &E::OnParamToStringLink, &E::PreParseLink),
        ModelRow({"CURVE_LINK", G::kLinksSection, kEnds, {}, kLink}, &E::OnCurveLink, &E::PreParseLink),
        ModelRow({"STRING_LINK", G::kLinksSection, kEnds, {}, kLink}, &E::OnStringLink, &E::PreParseLink),
        ModelRow({"PARAM_ANIMATED_LINK", G::kLinksSection, kEnds, kAnimatedAttributes, kLink},
                 &E::OnParamAnimatedLink, &E::PreParseLink),
        ModelRow({"PARAM_CONNECTION", G::kLinksSection, kConnected, kConnectionAttributes, {}},
                 &E::OnParamConnection, &E::PreParseConnection),
        ModelRow({"PARAM_MULTI_LINK", G::kMultiLinksSection, kEnds, kParamMultiAttributes, kLink},
                 &E::OnParamMultiLink, &E::PreParseMultiLink),
        ModelRow({"CURVE_MULTI_LINK", G::kMultiLinksSection, kEnds, kCurveMultiAttributes, kLink},
                 &E::OnCurveMultiLink, &E::PreParseMultiLink),
        ModelRow({"STRING_MULTI_LINK", G::kMultiLinksSection, kEnds, kStringMultiAttributes, kLink},
                 &E::OnStringMultiLink, &E::PreParseMultiLink),
    };
    return kRows;
}

} // namespace

void AddLinkElements(ISkinModelContext& context, IElementRegistry& registry, bool preParse)
{
    // A single CLinkElements serves every row, shared through the pointer given to
    // AddModelElementRows; preParse is passed on unchanged.
    AddModelElementRows(registry, std::make_shared<CLinkElements>(context), LinkElementRows(), preParse);
}

void AppendLinkElementInfos(std::vector<const SElementInfo*>& infos)
{
    AppendElementInfos(LinkElementRows(), infos);
}

DataModel::Objects::TMuxFunction ReadMuxFunction(const IConstNamedAttributes& attributes)
{
    // When FindMuxFunction gives null, the mean is used, so a parameter multi-link always gets a
    // mux function.
    const TMuxFunction mux = FindMuxFunction(attributes.GetValue(A::kMuxFunction));
    return mux != nullptr ? mux : &MuxMean;
}

// Maps the mux_function value of a curve multi-link to an operation the caller owns: "+" gives the
// sum, "-" the difference, "/" the division and "*" the product. Any other value, or none, gives
// null.
TCurveOperation* ReadOperation(const IConstNamedAttributes& attributes)
{
    using namespace Math;
    const char* name = attributes.GetValue(A::kMuxFunction);
    if (name == nullptr)
    {
        return nullptr;
    }
    if (std::strcmp(name, "+") == 0)
    {
        return new TFunctionsOperation<&FunctionsLibrary::Sum>();
    }
    if (std::strcmp(name, "-") == 0)
    {
        return new TFunctionsOperation<&FunctionsLibrary::Difference>();
    }
    if (std::strcmp(name, "/") == 0)
    {
        return new TFunctionsOperation<&FunctionsLibrary::Division>();
    }
    if (std::strcmp(name, "*") == 0)
    {
        return new TFunctionsOperation<&FunctionsLibrary::Product>();
    }
    return nullptr;
}

bool ReadLinkEnds(ISkinModelContext& context, const IConstNamedAttributes& attributes, CCharString& from,
                  CCharString& to)
{
    // The kind word "link" is the one that appears in the error ReadPairOfIds logs.
    return ReadPairOfIds(context, attributes, A::kFrom, A::kTo, "link", from, to);
}

bool ReadConnectionIds(ISkinModelContext& context, const IConstNamedAttributes& attributes, CCharString& id1,
                       CCharString& id2)
{
    // Here the kind word in the error is "connection".
    return ReadPairOfIds(context, attributes, A::kId1, A::kId2, "connection", id1, id2);
}

} // namespace Zindel::SkinEngine
