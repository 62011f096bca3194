// The connections by id: one deferred link per bound attribute, and the command that
// puts the widget back on the model's placeholder when the skin is taken down.
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/ConnectionKinds.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/SkinBuildSteps.h"

#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;

namespace
{

// The text of prefix + name; null when absent.
const char* ReadId(const IConstNamedAttributes& attributes, const char* prefix, const char* name)
{
    if (prefix == nullptr || *prefix == '\0')
    {
        return attributes.GetValue(name);
    }
    return attributes.GetValue((std::string(prefix) + name).c_str());
}

// Queues the connection of the kind of Object and registers its way back to the placeholder.
template <class Object, class Target>
void QueueConnection(ISkinBuildContext& context, Target& target, const char* id)
{
    using TKind = TConnectionKind<Object>;
    // The link copies the id, so the attributes may go before the model is linked.
    context.GetModelContext().QueueLink(
        TKind::CreateLink(context.GetModelContext().GetObjectsDictionary(), target, id));
    context.GetSkinUI().AddDisconnectCommand(
        TKind::CreateDefault(target, TKind::GetPlaceholder(context.GetModelContext().GetTargetModel())));
}

} // namespace

void ConnectParamById(ISkinBuildContext& context, Core::TIConnect<TParam>& connector,
                      const IConstNamedAttributes& attributes, const char* prefix)
{
    QueueConnection<TParam>(context, connector,
                            ReadId(attributes, prefix, TConnectionKind<TParam>::kAttribute));
}

void ConnectConstParamById(ISkinBuildContext& context, Core::TIConnect<TConstParam>& connector,
                           const IConstNamedAttributes& attributes)
{
    QueueConnection<TConstParam>(context, connector,
                                 ReadId(attributes, "", TConnectionKind<TConstParam>::kAttribute));
}

void ConnectParamInfoById(ISkinBuildContext& context, DataModel::Controls::CParamViewerConfig& config,
                          const IConstNamedAttributes& attributes, const char* prefix)
{
    using TKind = TConnectionKind<DataModel::Objects::IConstParamInfo>;
    QueueConnection<DataModel::Objects::IConstParamInfo>(context, config,
                                                         ReadId(attributes, prefix, TKind::kAttribute));
}

void ConnectCurveById(ISkinBuildContext& context, Core::TIConnect<TConstCurve>& connector,
                      const IConstNamedAttributes& attributes, const char* prefix)
{
    QueueConnection<TConstCurve>(context, connector,
                                 ReadId(attributes, prefix, TConnectionKind<TConstCurve>::kAttribute));
}

void ConnectSurfaceById(ISkinBuildContext& context, Core::TIConnect<TConstSurface>& connector,
                        const IConstNamedAttributes& attributes)
{
    QueueConnection<TConstSurface>(context, connector,
                                   ReadId(attributes, "", TConnectionKind<TConstSurface>::kAttribute));
}

void ConnectStringById(ISkinBuildContext& context, Core::TIConnect<TString>& connector,
                       const IConstNamedAttributes& attributes, const char* prefix)
{
    QueueConnection<TString>(context, connector,
                             ReadId(attributes, prefix, TConnectionKind<TString>::kAttribute));
}

void ConnectConstStringById(ISkinBuildContext& context, Core::TIConnect<TConstString>& connector,
                            const IConstNamedAttributes& attributes, const char* prefix)
{
    QueueConnection<TConstString>(context, connector,
                                  ReadId(attributes, prefix, TConnectionKind<TConstString>::kAttribute));
}

void ConnectActionById(ISkinBuildContext& context,
                       Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                       const IConstNamedAttributes& attributes)
{
    // "action" wins whenever it is present, even empty.
    const char* id = attributes.GetValue(A::kAction);
    if (id == nullptr)
    {
        id = attributes.GetValue(TConnectionKind<DataModel::Objects::IConstAction>::kAttribute);
    }
    QueueConnection<DataModel::Objects::IConstAction>(context, connector, id);
}

} // namespace Zindel::SkinEngine
