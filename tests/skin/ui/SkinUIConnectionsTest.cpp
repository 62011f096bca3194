// Tests of the connections by id: a probe element queues them through the handler's Connect...ById
// operations, the link at the end of the skin resolves them and the take-down puts every probe back on
// the model's placeholder.
#include "SkinUIFactoryFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "core/runtime/TIdOf.h"
#include "datamodel/actions/CAction.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "gui/CResourcesManager.h"
#include "skin/ui/ConnectionKinds.h"
#include "skin/ui/SkinBuildSteps.h"
#include "support/Listener.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Zindel::Containers::IConstNamedAttributes;
using Zindel::Core::IMessageLog;
using Zindel::DataModel::Controls::CParamViewerConfig;
using Zindel::DataModel::Objects::IConstAction;
using Zindel::DataModel::Objects::IConstParamInfo;
using Zindel::SkinEngine::CSkinUIElementsHandler;
using Zindel::SkinEngine::GetTypedObject;
using Zindel::SkinEngine::ISkinBuildContext;
using Zindel::SkinEngine::ISkinDynamicObjectsDictionary;
using Zindel::SkinEngine::TConstCurve;
using Zindel::SkinEngine::TConstParam;
using Zindel::SkinEngine::TConstString;
using Zindel::SkinEngine::TConstSurface;
using Zindel::SkinEngine::TParam;
using Zindel::SkinEngine::TString;

// What a widget bound by id shows: the object it was last connected to, told apart by its address and
// by the comment of its description (the placeholders say "... not found").
class IProbe
{
public:
    virtual const void* GetObject() const = 0;
    virtual std::string GetComment() const = 0;
    virtual int GetConnections() const = 0;
    virtual ~IProbe() = default;
};

template <class Object>
class TProbe : public IProbe, public Zindel::Core::TIConnect<Object>
{
public:
    explicit TProbe(std::function<void()> onConnect) : m_onConnect(std::move(onConnect)) {}
    void Connect(Object* object) override
    {
        m_object = object;
        ++m_connections;
        m_onConnect();
    }
    const void* GetObject() const override { return m_object; }
    std::string GetComment() const override
    {
        return m_object != nullptr ? m_object->GetInfo().GetComment() : "<none>";
    }
    int GetConnections() const override { return m_connections; }

private:
    std::function<void()> m_onConnect;
    Object* m_object = nullptr;
    int m_connections = 0;
};

// A display configuration is built over the placeholder's description, as the widgets build theirs.
class CConfigProbe : public IProbe
{
public:
    CConfigProbe(const IConstParamInfo& placeholder, std::function<void()> onConnect)
        : config(placeholder), m_onConnect(std::move(onConnect))
    {
        config.GetParamInfoReplacedEvent().Connect(m_listener);
    }
    ~CConfigProbe() override { config.GetParamInfoReplacedEvent().Disconnect(m_listener); }
    const void* GetObject() const override { return &config.GetParamInfo(); }
    std::string GetComment() const override { return config.GetParamInfo().GetComment(); }
    int GetConnections() const override { return m_connections; }

    CParamViewerConfig config;

private:
    std::function<void()> m_onConnect;
    int m_connections = 0;
    CListener m_listener{[this]
                         {
                             ++m_connections;
                             m_onConnect();
                         }};
};

using TConnect = std::function<IProbe*(CSkinUIElementsHandler&, const IConstNamedAttributes&,
                                       const char* prefix, std::function<void()> onConnect)>;

template <class Object>
TConnect Connector(void (*connect)(ISkinBuildContext&, Zindel::Core::TIConnect<Object>&,
                                   const IConstNamedAttributes&, const char*))
{
    return [connect](CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes,
                     const char* prefix, std::function<void()> onConnect)
    {
        auto* probe = new TProbe<Object>(std::move(onConnect));
        connect(handler, *probe, attributes, prefix);
        return probe;
    };
}

// The kinds whose operation takes no prefix.
template <class Object>
TConnect Connector(void (*connect)(ISkinBuildContext&, Zindel::Core::TIConnect<Object>&,
                                   const IConstNamedAttributes&))
{
    return [connect](CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes, const char*,
                     std::function<void()> onConnect)
    {
        auto* probe = new TProbe<Object>(std::move(onConnect));
        connect(handler, *probe, attributes);
        return probe;
    };
}

TConnect ConfigConnector()
{
    return [](CSkinUIElementsHandler& handler, const IConstNamedAttributes& attributes, const char* prefix,
              std::function<void()> onConnect)
    {
        auto* probe = new CConfigProbe(handler.GetSkinUI().GetSkinModel().GetFallbackParam().GetInfo(),
                                       std::move(onConnect));
        ConnectParamInfoById(handler, probe->config, attributes, prefix);
        return probe;
    };
}

// One kind of connection: how the probe element binds it, and what the skin author and the log see.
struct SKind
{
    const char* kind;
    TConnect connect;
    const char* attribute;
    const char* typeWord;
    const char* interfaceId;
    const char* actualInterfaceId;
    const char* placeholder;
    // The object of the test skin that the kind finds, and one that exists with another type.
    const char* object;
    const char* wrongObject;
    std::function<const void*(ISkinDynamicObjectsDictionary&, const char*)> lookUp;
};

template <class Object>
std::function<const void*(ISkinDynamicObjectsDictionary&, const char*)> LookUp()
{
    return [](ISkinDynamicObjectsDictionary& objects, const char* id)
    { return static_cast<const void*>(GetTypedObject<Object>(objects, id, false)); };
}

const std::vector<SKind>& Kinds()
{
    using Zindel::Runtime::TIdOf;
    static const std::vector<SKind> kinds = {
        {"const_param", Connector(&Zindel::SkinEngine::ConnectConstParamById), "param_id",
         "read only parameter", "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}", TIdOf<TConstParam>::kId,
         "Parameter not found", "gain", "eq", LookUp<TConstParam>()},
        {"param", Connector(&Zindel::SkinEngine::ConnectParamById), "param_id", "parameter",
         "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}", TIdOf<TParam>::kId, "Parameter not found", "gain", "meter",
         LookUp<TParam>()},
        {"curve", Connector(&Zindel::SkinEngine::ConnectCurveById), "curve_id", "read only curve",
         "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}", TIdOf<TConstCurve>::kId, "Curve not found", "eq", "gain",
         LookUp<TConstCurve>()},
        {"surface", Connector(&Zindel::SkinEngine::ConnectSurfaceById), "surface_id", "read only surface",
         "{72BCFC64-1048-4321-BA13-3A56808BD2F3}", TIdOf<TConstSurface>::kId, "Surface not found", "map",
         "eq", LookUp<TConstSurface>()},
        {"const_string", Connector(&Zindel::SkinEngine::ConnectConstStringById), "string_id",
         "read only string", "{30196F3F-B5D5-4571-930A-83D3F0E32D16}", TIdOf<TConstString>::kId,
         "String not found", "name", "gain", LookUp<TConstString>()},
        {"string", Connector(&Zindel::SkinEngine::ConnectStringById), "string_id", "string",
         "{1D41C51D-D802-4836-BFC9-14D33EDE6974}", TIdOf<TString>::kId, "String not found", "name", "gain",
         LookUp<TString>()},
        {"param_info", ConfigConnector(), "param_info_id", "parameter info",
         "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}", TIdOf<IConstParamInfo>::kId, "Parameter not found",
         "gain.info", "name", LookUp<IConstParamInfo>()},
        {"action", Connector(&Zindel::SkinEngine::ConnectActionById), "action_id", "action",
         "{4C631B07-8FDD-4987-9124-736B79C0F3E0}", TIdOf<IConstAction>::kId, "Action not found", "open",
         "gain", LookUp<IConstAction>()},
    };
    return kinds;
}

const SKind* FindKind(const char* name)
{
    for (const SKind& kind : Kinds())
    {
        if (name != nullptr && std::strcmp(kind.kind, name) == 0)
        {
            return &kind;
        }
    }
    return nullptr;
}

// A start handler made of a function.
class CStartHandler : public Zindel::SkinEngine::TStartHandler
{
public:
    explicit CStartHandler(std::function<bool(const IConstNamedAttributes&)> handler)
        : m_handler(std::move(handler))
    {
    }
    bool Execute(const IConstNamedAttributes& attributes) override { return m_handler(attributes); }

private:
    std::function<bool(const IConstNamedAttributes&)> m_handler;
};

// The attributes through which the probe element names objects.
constexpr const char* kIdAttributes[] = {"param_id",        "x_param_id", "y_param_id", "curve_id",
                                         "x_zoom_curve_id", "string_id",  "surface_id", "param_info_id",
                                         "x_param_info_id", "action",     "action_id"};

class CConnectionsTest : public CSkinUIFactoryTest
{
protected:
    ~CConnectionsTest() override
    {
        // The skin data's take-down reconnects the probes, which must still exist then.
        factory.Reset();
        data.Clear();
    }

    // Both passes, as the factory runs them, with the probe element "PROBE kind=... prefix=..." added to
    // each: the model pass records the ids it names, the widget pass binds one probe per element. The
    // skin body is wrapped in SKIN.
    bool Run(const std::string& body)
    {
        const std::string path = Write("<SKIN>" + body + "</SKIN>");
        auto& modelFactory = Handler().GetModelFactory();
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        modelFactory.RegisterPreParseHandlers();
        parser.RegisterStartHandler("PROBE", new CStartHandler(
                                                 [&modelFactory](const IConstNamedAttributes& attributes)
                                                 {
                                                     for (const char* name : kIdAttributes)
                                                     {
                                                         modelFactory.RegisterReferencedId(attributes, name);
                                                     }
                                                     return true;
                                                 }));
        if (!parser.ParseFile(path.c_str()))
        {
            return false;
        }
        // What the plug-in publishes between the passes.
        data.GetSkinModel().AddAction("open", new Zindel::DataModel::Objects::CAction(nullptr, 0), 1);
        parser.ResetHandlers();
        parser.SetRootElement("SKIN");
        factory.RegisterSkinHandlers();
        parser.RegisterStartHandler("PROBE", new CStartHandler([this](const IConstNamedAttributes& attributes)
                                                               { return OnProbe(attributes); }));
        return parser.ParseFile(path.c_str());
    }

    bool OnProbe(const IConstNamedAttributes& attributes)
    {
        const SKind* kind = FindKind(attributes.GetValue("kind"));
        if (kind == nullptr)
        {
            return false;
        }
        const char* prefix = attributes.GetValue("prefix");
        probes.emplace_back(kind->connect(Handler(), attributes, prefix != nullptr ? prefix : "",
                                          [this] { modelAliveAtConnect.push_back(ModelIsAlive()); }));
        return true;
    }

    // The model still holds its objects: the skin's parameter is still registered.
    bool ModelIsAlive() { return data.GetSkinModel().GetObjectsDictionary().GetObject("gain") != nullptr; }

    ISkinDynamicObjectsDictionary& Objects() { return data.GetSkinModel().GetObjectsDictionary(); }
    CTypedMessages Errors() const { return Messages(false); }
    static CTypedMessages::value_type Error(const std::string& text) { return {IMessageLog::kError, text}; }
    static std::string Unknown(const std::string& id)
    {
        return id + ": Unknown identifier (object does not exist).";
    }
    static std::string WrongType(const std::string& id, const std::string& word)
    {
        return id + ": Unknown " + word + " identifier (wrong object type).";
    }

    std::vector<std::unique_ptr<IProbe>> probes;
    std::vector<bool> modelAliveAtConnect;
};

// One object of every kind; "meter" is a read-only parameter (the value of a curve at a position).
const char* const kModel = R"(<MODEL>
    <PARAM id="gain" max="10"/>
    <CURVE id="eq"/>
    <CURVE_VALUE_PARAM id="meter" curve_id="eq" x_param_id="gain"/>
    <STRING id="name"/>
    <FORMULA_SURFACE id="map" formula="x * y"/>
  </MODEL>)";

TEST_F(CConnectionsTest, EveryKindConnectsItsObjectAndReportsTheOtherIdsByItsTypeWord)
{
    std::string body = kModel;
    for (const SKind& kind : Kinds())
    {
        for (const char* id : {kind.object, kind.wrongObject, "ghost"})
        {
            body += std::string("<PROBE kind=\"") + kind.kind + "\" " + kind.attribute + "=\"" + id + "\"/>";
        }
    }
    EXPECT_FALSE(Run(body));

    CTypedMessages expected;
    for (const SKind& kind : Kinds())
    {
        expected.push_back(Error(WrongType(kind.wrongObject, kind.typeWord)));
        expected.push_back(Error(Unknown("ghost")));
    }
    EXPECT_EQ(expected, Errors());

    ASSERT_EQ(3 * Kinds().size(), probes.size());
    for (size_t i = 0; i < Kinds().size(); ++i)
    {
        const SKind& kind = Kinds()[i];
        SCOPED_TRACE(kind.kind);
        EXPECT_STREQ(kind.interfaceId, kind.actualInterfaceId);
        const void* object = kind.lookUp(Objects(), kind.object);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(object, probes[3 * i]->GetObject());
        EXPECT_EQ(1, probes[3 * i]->GetConnections());
        // The failed ones stay on what the widget was built over.
        EXPECT_EQ(0, probes[3 * i + 1]->GetConnections());
        EXPECT_EQ(0, probes[3 * i + 2]->GetConnections());
    }

    // Take-down: every probe, connected or not, goes to its placeholder while the model still holds its
    // objects.
    data.Clear();
    for (size_t i = 0; i < probes.size(); ++i)
    {
        const SKind& kind = Kinds()[i / 3];
        SCOPED_TRACE(std::string(kind.kind) + " " + std::to_string(i % 3));
        EXPECT_EQ(kind.placeholder, probes[i]->GetComment());
    }
    EXPECT_THAT(modelAliveAtConnect, ::testing::Each(true));
}

TEST_F(CConnectionsTest, PrefixesSelectTheAttributeExceptForTheKindsThatTakeNone)
{
    struct SCase
    {
        const char* kind;
        const char* attributes;
        bool connected;
    };
    const SCase cases[] = {
        {"param", R"(prefix="x_" param_id="ghost" x_param_id="gain")", true},
        {"param", R"(prefix="y_" param_id="gain")", false},
        {"curve", R"(prefix="x_zoom_" x_zoom_curve_id="eq")", true},
        {"param_info", R"(prefix="x_" x_param_info_id="gain.info")", true},
        // These two always read the plain attribute.
        {"surface", R"(prefix="x_" surface_id="map")", true},
        {"action", R"(prefix="x_" action="open")", true},
    };
    std::string body = kModel;
    for (const SCase& c : cases)
    {
        body += std::string("<PROBE kind=\"") + c.kind + "\" " + c.attributes + "/>";
    }
    EXPECT_FALSE(Run(body));
    EXPECT_THAT(Errors(), ElementsAre(Error(Unknown(""))));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].attributes);
        EXPECT_EQ(cases[i].connected ? 1 : 0, probes[i]->GetConnections());
    }
}

TEST_F(CConnectionsTest, ActionWinsOverActionIdEvenWhenEmpty)
{
    struct SCase
    {
        const char* attributes;
        const char* error;
    };
    const SCase cases[] = {
        {R"(action="open" action_id="ghost")", nullptr},
        {R"(action_id="open")", nullptr},
        {R"(action="" action_id="open")", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        log.Clear();
        probes.clear();
        const bool result = Run(std::string("<PROBE kind=\"action\" ") + c.attributes + "/>");
        EXPECT_EQ(c.error == nullptr, result);
        ASSERT_EQ(1u, probes.size());
        EXPECT_EQ(c.error == nullptr ? 1 : 0, probes[0]->GetConnections());
        if (c.error != nullptr)
        {
            EXPECT_EQ(Error(Unknown(c.error)), Errors().front());
        }
        factory.Reset();
        data.Clear();
    }
}

TEST_F(CConnectionsTest, IdsResolveWhereverTheObjectIsDefinedAndInDocumentOrder)
{
    // A probe before the MODEL that defines its object, a MODEL link naming the same id, two probes
    // sharing one object, and failures before, inside and after the MODEL, which report in that order.
    EXPECT_FALSE(Run(R"(
        <PROBE kind="const_param" param_id="gain"/>
        <PROBE kind="param" param_id="first"/>
        <MODEL>
          <PARAM id="gain"/>
          <CURVE id="eq"/>
          <CURVE_VALUE_PARAM id="meter" curve_id="eq" x_param_id="gain"/>
          <CURVE_VALUE_PARAM id="lost" curve_id="second" x_param_id="gain"/>
        </MODEL>
        <PROBE kind="param" param_id="gain"/>
        <PROBE kind="param" param_id="third"/>
        <PROBE kind="const_param" param_id="lost"/>)"));
    EXPECT_EQ((CTypedMessages{Error(Unknown("first")), Error(Unknown("second")), Error(Unknown("third"))}),
              Errors());
    auto* gain = GetTypedObject<TParam>(Objects(), "gain", false);
    ASSERT_NE(nullptr, gain);
    EXPECT_EQ(static_cast<TConstParam*>(gain), probes[0]->GetObject());
    EXPECT_EQ(gain, probes[2]->GetObject());
    EXPECT_EQ(1, probes[0]->GetConnections());
    EXPECT_EQ(1, probes[2]->GetConnections());
}

TEST_F(CConnectionsTest, AnUnknownIdIsReportedOncePerWidgetAndTheOthersStillConnect)
{
    EXPECT_FALSE(Run(std::string(kModel) + R"(
        <PROBE kind="param" param_id="ghost"/>
        <PROBE kind="param" param_id="gain"/>
        <PROBE kind="param" param_id="ghost"/>)"));
    EXPECT_EQ(2, Count(Unknown("ghost")));
    EXPECT_EQ(1, probes[1]->GetConnections());
}

TEST_F(CConnectionsTest, AMissingIdAttributeQueuesTheEmptyId)
{
    EXPECT_FALSE(Run(std::string(kModel) + R"(
        <PROBE kind="curve"/>
        <PROBE kind="action"/>)"));
    EXPECT_THAT(Errors(), ElementsAre(Error(Unknown("")), Error(Unknown(""))));
    EXPECT_EQ(0, probes[0]->GetConnections());
    EXPECT_EQ(0, probes[1]->GetConnections());
    data.Clear();
    EXPECT_EQ("Curve not found", probes[0]->GetComment());
    EXPECT_EQ("Action not found", probes[1]->GetComment());
}

// A handler over skin data whose model has no log: the links still fail, silently, while the
// handler's own messages still reach the log it was given.
TEST_F(CConnectionsTest, ADictionaryWithoutLogFailsTheLookupSilently)
{
    Zindel::SkinEngine::CGUISkinData silent(nullptr, nullptr, nullptr);
    Zindel::SkinEngine::CSkinParser otherParser(&log);
    std::vector<std::unique_ptr<IProbe>> own;
    {
        CSkinUIElementsHandler handler(&log, otherParser, silent,
                                       Zindel::GUI::CResourcesManager::GetInstance(), nullptr);
        Zindel::Containers::CNamedAttributes attributes;
        attributes.SetValue("param_id", "ghost");
        for (const SKind& kind : Kinds())
        {
            own.emplace_back(kind.connect(handler, attributes, "", [] {}));
        }
        log.Clear();
        EXPECT_FALSE(handler.Build());
        EXPECT_THAT(Errors(), IsEmpty());
        EXPECT_EQ(1, Count("Linking objects..."));
    }
    silent.Clear();
    for (size_t i = 0; i < own.size(); ++i)
    {
        EXPECT_EQ(Kinds()[i].placeholder, own[i]->GetComment());
    }
}

// Queued links hold the dictionary and a copy of the id only: clearing the factory destroys them unrun,
// so freeing the skin afterwards leaves nothing behind that could reach it (ASan).
TEST_F(CConnectionsTest, AClearedFactoryDestroysQueuedLinksUnrunBeforeTheSkinGoes)
{
    auto skin = std::make_unique<Zindel::SkinEngine::CGUISkinData>(nullptr, nullptr, &log);
    Zindel::SkinEngine::CSkinParser otherParser(&log);
    std::vector<std::unique_ptr<IProbe>> own;
    {
        CSkinUIElementsHandler handler(&log, otherParser, *skin,
                                       Zindel::GUI::CResourcesManager::GetInstance(), nullptr);
        auto attributes = std::make_unique<Zindel::Containers::CNamedAttributes>();
        for (const SKind& kind : Kinds())
        {
            attributes->SetValue(kind.attribute, "gain");
            own.emplace_back(kind.connect(handler, *attributes, "", [] {}));
        }
        // The ids were copied: the element's attributes may go first.
        attributes.reset();
        handler.Clear();
        // Only the way back to the placeholders is left.
        skin->Clear();
        for (size_t i = 0; i < own.size(); ++i)
        {
            EXPECT_EQ(1, own[i]->GetConnections());
            EXPECT_EQ(Kinds()[i].placeholder, own[i]->GetComment());
        }
        // The widgets go before the model whose placeholders they show, as the skin data orders it.
        own.clear();
        skin.reset();
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

} // namespace
} // namespace ZindelTesting
