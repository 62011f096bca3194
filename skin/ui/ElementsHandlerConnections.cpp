// The elements handler's connections by id: one deferred link per bound attribute, and the command that
// puts the widget back on the model's placeholder when the skin is taken down.
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/ConnectionKinds.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/SkinAttributeNames.h"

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

} // namespace

template <class Object, class Target>
void CSkinUIElementsHandler::QueueConnection(Target& target, const char* id)
{
    using TKind = TConnectionKind<Object>;
    // The link copies the id, so the attributes may go before the model is linked.
    m_modelFactory.QueueLink(TKind::CreateLink(m_modelFactory.GetObjectsDictionary(), target, id));
    m_skinUI->AddDisconnectCommand(
        TKind::CreateDefault(target, TKind::GetPlaceholder(m_modelFactory.GetTargetModel())));
}

void CSkinUIElementsHandler::ConnectParamById(Core::TIConnect<TParam>& connector,
                                              const IConstNamedAttributes& attributes, const char* prefix)
{
    QueueConnection<TParam>(connector, ReadId(attributes, prefix, TConnectionKind<TParam>::kAttribute));
}

void CSkinUIElementsHandler::ConnectConstParamById(Core::TIConnect<TConstParam>& connector,
                                                   const IConstNamedAttributes& attributes)
{
    QueueConnection<TConstParam>(connector, ReadId(attributes, "", TConnectionKind<TConstParam>::kAttribute));
}

void CSkinUIElementsHandler::ConnectParamInfoById(DataModel::Controls::CParamViewerConfig& config,
                                                  const IConstNamedAttributes& attributes, const char* prefix)
{
    using TKind = TConnectionKind<DataModel::Objects::IConstParamInfo>;
    QueueConnection<DataModel::Objects::IConstParamInfo>(config,
                                                         ReadId(attributes, prefix, TKind::kAttribute));
}

void CSkinUIElementsHandler::ConnectCurveById(Core::TIConnect<TConstCurve>& connector,
                                              const IConstNamedAttributes& attributes, const char* prefix)
{
    QueueConnection<TConstCurve>(connector,
                                 ReadId(attributes, prefix, TConnectionKind<TConstCurve>::kAttribute));
}

void CSkinUIElementsHandler::ConnectSurfaceById(Core::TIConnect<TConstSurface>& connector,
                                                const IConstNamedAttributes& attributes)
{
    QueueConnection<TConstSurface>(connector,
                                   ReadId(attributes, "", TConnectionKind<TConstSurface>::kAttribute));
}

void CSkinUIElementsHandler::ConnectStringById(Core::TIConnect<TString>& connector,
                                               const IConstNamedAttributes& attributes, const char* prefix)
{
    QueueConnection<TString>(connector, ReadId(attributes, prefix, TConnectionKind<TString>::kAttribute));
}

void CSkinUIElementsHandler::ConnectConstStringById(Core::TIConnect<TConstString>& connector,
                                                    const IConstNamedAttributes& attributes,
                                                    const char* prefix)
{
    QueueConnection<TConstString>(connector,
                                  ReadId(attributes, prefix, TConnectionKind<TConstString>::kAttribute));
}

void CSkinUIElementsHandler::ConnectActionById(Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                                               const IConstNamedAttributes& attributes)
{
    // "action" wins whenever it is present, even empty.
    const char* id = attributes.GetValue(A::kAction);
    if (id == nullptr)
    {
        id = attributes.GetValue(TConnectionKind<DataModel::Objects::IConstAction>::kAttribute);
    }
    QueueConnection<DataModel::Objects::IConstAction>(connector, id);
}

} // namespace Zindel::SkinEngine
