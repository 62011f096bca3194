// The kinds of connection by id between a widget and a model object: the attribute that names the
// object, the command that connects it once the model is linked and the one that puts the widget back
// on the model's placeholder when the skin is taken down.
#pragma once

#include "skin/document/SkinAttributeNames.h"

#include "core/events/TArgCommand.h"
#include "core/events/TArgCommandWrapper.h"
#include "core/events/TIConnect.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "skin/model/ConnectCommands.h"
#include "skin/model/ISkinModel.h"

namespace Zindel::SkinEngine
{

// Connects a display configuration to the description named by the id; the configuration keeps a
// reference to it.
class CConnectParamInfoCommand final
    : public TConnectByIdCommandBase<
          DataModel::Controls::CParamViewerConfig, DataModel::Objects::IConstParamInfo,
          void (DataModel::Controls::CParamViewerConfig::*)(const DataModel::Objects::IConstParamInfo&)>
{
public:
    CConnectParamInfoCommand(ISkinDynamicObjectsDictionary* dictionary,
                             DataModel::Controls::CParamViewerConfig* target, const char* id)
        : TConnectByIdCommandBase(dictionary, target, &DataModel::Controls::CParamViewerConfig::SetParamInfo,
                                  id)
    {
    }

private:
    void Call(DataModel::Objects::IConstParamInfo& info) override { (m_target->*m_setter)(info); }
};

// A widget-side connector of Object: its Connect takes the object by pointer. The placeholder is the
// model's object of the kind; the read-only kinds use the writable placeholder through its read-only
// interface.
template <class Object>
struct TConnectorKind
{
    using TTarget = Core::TIConnect<Object>;
    using TLink = TConnectCommand<TTarget, Object>;
    using TDefault = Core::TArgCommandWrapper<Core::TArgCommand<TTarget, Object*>>;

    static TLink* CreateLink(ISkinDynamicObjectsDictionary& dictionary, TTarget& target, const char* id)
    {
        return new TLink(&dictionary, &target, &TTarget::Connect, id);
    }
    static TDefault* CreateDefault(TTarget& target, Object& placeholder)
    {
        return new TDefault(target, &TTarget::Connect, &placeholder);
    }
};

template <class Object>
struct TConnectionKind;

#define ZINDEL_CONNECTION_KIND(Object, Attribute, Placeholder)                                               \
    template <>                                                                                              \
    struct TConnectionKind<Object> : TConnectorKind<Object>                                                  \
    {                                                                                                        \
        static constexpr const char* kAttribute = Attribute;                                                 \
        static Object& GetPlaceholder(ISkinModel& model)                                                     \
        {                                                                                                    \
            return model.Placeholder();                                                                      \
        }                                                                                                    \
    }

ZINDEL_CONNECTION_KIND(TParam, AttributeNames::kParamId, GetFallbackParam);
ZINDEL_CONNECTION_KIND(TConstParam, AttributeNames::kParamId, GetFallbackParam);
ZINDEL_CONNECTION_KIND(TConstCurve, AttributeNames::kCurveId, GetFallbackCurve);
ZINDEL_CONNECTION_KIND(TConstSurface, AttributeNames::kSurfaceId, GetFallbackSurface);
ZINDEL_CONNECTION_KIND(TString, AttributeNames::kStringId, GetFallbackString);
ZINDEL_CONNECTION_KIND(TConstString, AttributeNames::kStringId, GetFallbackString);
ZINDEL_CONNECTION_KIND(DataModel::Objects::IConstAction, AttributeNames::kActionId, GetFallbackAction);

#undef ZINDEL_CONNECTION_KIND

// A display configuration takes the description of the object the id names; its placeholder is the
// description of the placeholder parameter.
template <>
struct TConnectionKind<DataModel::Objects::IConstParamInfo>
{
    using TTarget = DataModel::Controls::CParamViewerConfig;
    using TLink = CConnectParamInfoCommand;
    using TDefault = Core::TArgCommandWrapper<Core::TArgCommand<DataModel::Controls::CParamViewerConfig,
                                                                const DataModel::Objects::IConstParamInfo&>>;

    static constexpr const char* kAttribute = AttributeNames::kParamInfoId;

    static const DataModel::Objects::IConstParamInfo& GetPlaceholder(ISkinModel& model)
    {
        return model.GetFallbackParam().GetInfo();
    }
    static TLink* CreateLink(ISkinDynamicObjectsDictionary& dictionary, TTarget& target, const char* id)
    {
        return new TLink(&dictionary, &target, id);
    }
    static TDefault* CreateDefault(TTarget& target, const DataModel::Objects::IConstParamInfo& placeholder)
    {
        return new TDefault(target, &TTarget::SetParamInfo, placeholder);
    }
};

} // namespace Zindel::SkinEngine
