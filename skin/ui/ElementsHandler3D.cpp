// The 3D view element, which places an OpenGL view of a scene, and the grid, colour surface and space curve
// elements that fill the scene, nested in the view or in one another.
#include "core/attributes/NamedAttributeReaders.h"
#include "core/log/IMessageLog.h"
#include "gui/CWidgetLayoutCell.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinModel.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/GraphProperties.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/PropertySets.h"
#include "skin/ui/SkinBuildSteps.h"
#include "skin/ui/View3DElements.h"
#include "skin/widgets/C3DObjects.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::GetColorAttribute;
using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
namespace Widgets = DataModel::GUIWidgets;

namespace
{

// A 3D object that is also the container of the elements nested in it.
template <class TObject>
class T3DContainer : public TObject, public I3DObjectsContainer
{
public:
    // Forwards every constructor argument to the 3D object, so each kind keeps its own
    // constructor.
    template <class... TArgs>
    explicit T3DContainer(TArgs&&... args) : TObject(std::forward<TArgs>(args)...)
    {
    }

    // The container is itself the 3D object that parents its nested elements.
    GUI::OpenGL::I3DObject& GetObject3D() override { return *this; }
    void Add3DChild(I3DObjectsContainer* child) override
    {
        // A null child is skipped. A real one is attached as a 3D child and also kept as a
        // container for Get3DChildren.
        if (child != nullptr)
        {
            TObject::AddChild(&child->GetObject3D());
            m_children.push_back(child);
        }
    }
    const std::vector<I3DObjectsContainer*>& Get3DChildren() const override { return m_children; }

private:
    std::vector<I3DObjectsContainer*> m_children;
};

// The 3D elements over one context; each start and end handler is one of its members.
class C3DElements
{
public:
    // One instance serves every 3D row over this context, so m_openViews spans all the VIEW_3D
    // elements of a pass.
    explicit C3DElements(ISkinBuildContext& context) : m_context(context) {}

    bool OnView3D(const IConstNamedAttributes& attributes);
    bool OnView3DEnd();
    bool OnGrid3D(const IConstNamedAttributes& attributes);
    bool OnColorSurface3D(const IConstNamedAttributes& attributes);
    bool OnXYCurves3D(const IConstNamedAttributes& attributes);
    bool On3DObjectEnd();

private:
    // The model that fallback objects and published properties come from.
    ISkinModel& Model() { return m_context.GetModelContext().GetTargetModel(); }
    CPropertyPublisher Publisher(const IConstNamedAttributes& attributes)
    {
        return CPropertyPublisher(Model(), m_context.GetModelContext().GetExposure(), attributes, nullptr);
    }
    void LogError(const char* text) { m_context.LogMessage(Core::IMessageLog::kError, text); }
    // Adds the new object (taken) to the current 3D parent and pushes it. Without a parent the error is
    // logged, the object destroyed and a null parent pushed, so that the end tag pops what its start
    // pushed and the elements nested in a refused one are refused too; null then.
    template <class TObject>
    TObject* Add3DObject(std::unique_ptr<TObject> object);
    // Opacity, visibility and position; nothing is published here.
    static void ApplyObject3DAttributes(GUI::OpenGL::I3DObject& object,
                                        const IConstNamedAttributes& attributes);

    ISkinBuildContext& m_context;
    // One entry per open VIEW_3D: whether its start refused it.
    std::deque<bool> m_openViews;
};

// The camera attributes with their defaults and the setters of the default viewpoint.
struct SCameraAttribute
{
    // The attribute read from the VIEW_3D element.
    const char* name;
    // The value used when the attribute is absent.
    float defaultValue;
    // The viewer setter that receives the value.
    void (GUI::OpenGL::COpenGLWidget::*set)(float);
};
// For example, a view with no transform attributes starts at tz -2, with every other offset and
// rotation at 0 and every ratio at 1.
constexpr SCameraAttribute kCameraAttributes[] = {
    {A::kXRatio, 1.0f, &GUI::OpenGL::COpenGLWidget::SetXRatio},
    {A::kYRatio, 1.0f, &GUI::OpenGL::COpenGLWidget::SetYRatio},
    {A::kZRatio, 1.0f, &GUI::OpenGL::COpenGLWidget::SetZRatio},
    {A::kTransformTx, 0.0f, &GUI::OpenGL::COpenGLWidget::SetDefaultTx},
    {A::kTransformTy, 0.0f, &GUI::OpenGL::COpenGLWidget::SetDefaultTy},
    {A::kTransformTz, -2.0f, &GUI::OpenGL::COpenGLWidget::SetDefaultTz},
    {A::kTransformRx, 0.0f, &GUI::OpenGL::COpenGLWidget::SetDefaultRx},
    {A::kTransformRy, 0.0f, &GUI::OpenGL::COpenGLWidget::SetDefaultRy},
    {A::kTransformRz, 0.0f, &GUI::OpenGL::COpenGLWidget::SetDefaultRz},
};

bool C3DElements::OnView3D(const IConstNamedAttributes& attributes)
{
    // Pushed in both branches, because OnView3DEnd pops a text style whether or not the view was
    // refused.
    m_context.PushTextStyle(attributes);
    // An open view refuses the views inside it even when it was refused itself and holds no scene.
    if (m_context.Get3DParent() != nullptr || !m_openViews.empty())
    {
        LogError("Cannot instantiate a 3D viewer within another");
        // The end tag still comes: these placeholders are what it pops, so that the enclosing viewer stays
        // open. Its null 3D parent refuses the 3D objects inside.
        m_openViews.push_back(true);
        // Each stack gets a copy of its current top, so the end tag's pops leave the enclosing
        // state as it was.
        m_context.Push3DParent(nullptr);
        m_context.PushLayoutCell(m_context.GetLayoutParent());
        m_context.PushWidgetParent(m_context.GetWidgetParent());
        return false;
    }
    // The value false marks a view that was accepted.
    m_openViews.push_back(false);
    auto owned = std::make_unique<CSkin3DViewer>();
    CSkin3DViewer* viewer = owned.get();
    // The skin UI receives the viewer, and the raw pointer stays usable for the setup below.
    m_context.GetSkinUI().AddChildObject(owned.release());
    // The scene becomes the 3D parent, so the GRID_3D, COLOR_SURFACE_3D and XY_CURVES_3D elements
    // nested here attach to it.
    m_context.Push3DParent(&viewer->GetScene());
    for (const SCameraAttribute& camera : kCameraAttributes)
    {
        (viewer->*camera.set)(GetFloatAttribute(attributes, camera.name, camera.defaultValue));
    }
    // Called only after every default from the table has been set on the viewer.
    viewer->ResetViewpoint();
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    // An absent side becomes 0 and fits its cell. For example, a view with height 200 and no width
    // gets a 0x200 size and fits its width.
    const Core::C2DSize size(width == -1 ? 0 : width, height == -1 ? 0 : height);
    viewer->SetSize(size);
    const bool persistent = IsAttributeEqual(attributes, A::kPersistentViewpoint, "true");
    const char* id = attributes.GetValue(A::kId);
    if (id != nullptr && *id != '\0')
    {
        // Mouse rotations and pans are the user's gestures on the skin.
        m_context.GetSkinUI().AddCaptureObject(&viewer->GetCapture());
    }
    CPropertyPublisher publisher = Publisher(attributes);
    // With a persistent viewpoint, the model context is passed so the viewpoint is published under
    // the view's id. These are the six names that PreParseView3D referenced.
    const bool published =
        Publish3DViewProperties(publisher, *viewer, persistent ? &m_context.GetModelContext() : nullptr);
    const bool applied = ApplyWidgetAttributes(m_context, *viewer, attributes);
    // Read before the cell is pushed: the container is the parent the element started in.
    GUI::ILightWidget* container = m_context.GetWidgetParent().lightWidget;
    GUI::CWidgetLayoutCell* cell = CreateLayoutCell(
        m_context, *viewer, attributes, SCellSize::Fixed(size).FitWidth(width == -1).FitHeight(height == -1));
    // Without a cell, the viewer is never queued for native creation, but its parent is still
    // pushed below.
    if (cell != nullptr)
    {
        cell->SetContainer(container);
        m_context.QueueOpenWidget(*viewer);
    }
    // Pushed whatever happened: the end tag pops it.
    m_context.PushWidgetParent(CWidgetPair{viewer, nullptr});
    // Every step runs even after an earlier one fails, and the element succeeds only if all three
    // succeed.
    return published && applied && cell != nullptr;
}

bool C3DElements::OnView3DEnd()
{
    // An end tag with no recorded start counts as accepted.
    const bool refused = !m_openViews.empty() && m_openViews.back();
    if (!m_openViews.empty())
    {
        m_openViews.pop_back();
    }
    // Read before the pops, which may change it.
    const CWidgetPair last = m_context.GetLastWidget();
    // Pops what the start pushed: the 3D parent here, then the widget parent, text style and
    // layout cell through EndWidget.
    m_context.Pop3DParent();
    EndWidget(m_context);
    if (refused)
    {
        // Nothing was placed: the widget closed before the refused element stays the last one.
        m_context.PushWidgetParent(last);
        // Pushing and then popping the saved pair puts it back as the last widget.
        m_context.PopWidgetParent();
    }
    return true;
}

template <class TObject>
TObject* C3DElements::Add3DObject(std::unique_ptr<TObject> object)
{
    I3DObjectsContainer* parent = m_context.Get3DParent();
    if (parent == nullptr)
    {
        LogError("Cannot create 3D Object outside of a 3D Viewer");
        m_context.Push3DParent(nullptr);
        return nullptr;
    }
    TObject* added = object.get();
    // The parent receives the released object. The pointer below stays valid for configuring the
    // object.
    parent->Add3DChild(object.release());
    // Pushed so that objects nested in this one attach to it. On3DObjectEnd pops it.
    m_context.Push3DParent(added);
    return added;
}

void C3DElements::ApplyObject3DAttributes(GUI::OpenGL::I3DObject& object,
                                          const IConstNamedAttributes& attributes)
{
    // By default, opacity is 1, the object is visible unless the attribute is exactly "false", and
    // it sits at the origin.
    object.SetOpacity(GetFloatAttribute(attributes, A::kOpacity, 1.0f));
    object.SetVisible(!IsAttributeEqual(attributes, A::kVisible, "false"));
    object.SetPosition(VMath::Vector3<float>{GetFloatAttribute(attributes, A::kXPosition, 0.0f),
                                             GetFloatAttribute(attributes, A::kYPosition, 0.0f),
                                             GetFloatAttribute(attributes, A::kZPosition, 0.0f)});
}

bool C3DElements::OnGrid3D(const IConstNamedAttributes& attributes)
{
    // All three axes start on the fallback parameter's description until an id connects them.
    const DataModel::Objects::IConstParamInfo& fallback = Model().GetFallbackParam().GetInfo();
    auto* grid = Add3DObject(std::make_unique<T3DContainer<Widgets::C3DGrid>>(fallback, fallback, fallback));
    if (grid == nullptr)
    {
        return false;
    }
    ApplyObject3DAttributes(*grid, attributes);
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = Publish3DObjectProperties(publisher, *grid);
    bool settings = true;
    const std::pair<const char*, DataModel::Controls::CParamViewerConfig*> axes[] = {
        {A::kXPrefix, &grid->GetXConfig()},
        {A::kYPrefix, &grid->GetYConfig()},
        {A::kZPrefix, &grid->GetZConfig()}};
    for (const auto& [prefix, config] : axes)
    {
        // Each axis has its own prefix. The settings results are combined, while the connections
        // do not affect the result.
        settings = ApplyParamViewerSettings(m_context, *config, attributes, prefix) && settings;
        ConnectParamInfoById(m_context, *config, attributes, prefix);
    }
    return published && settings;
}

bool C3DElements::OnColorSurface3D(const IConstNamedAttributes& attributes)
{
    auto* surface =
        Add3DObject(std::make_unique<T3DContainer<Widgets::C3DColorSurface>>(&Model().GetFallbackSurface()));
    if (surface == nullptr)
    {
        return false;
    }
    ApplyObject3DAttributes(*surface, attributes);
    ConnectSurfaceById(m_context, surface->GetSurfaceViewer(), attributes);
    const bool settings =
        ApplySurfaceViewerSettings(m_context, surface->GetSurfaceViewer(), attributes, nullptr);
    // Absent colours default to black at the low end and white at the high end.
    const Graphics::CColor low = GetColorAttribute(attributes, A::kLowColor, Graphics::CColor(0, 0, 0));
    const Graphics::CColor high =
        GetColorAttribute(attributes, A::kHighColor, Graphics::CColor(255, 255, 255));
    surface->SetLowColor(low.r, low.g, low.b);
    surface->SetHighColor(high.r, high.g, high.b);
    // Solid is the default, and any text other than "points" or "wireframe" also gives solid.
    int drawStyle = Widgets::k3DDrawSolid;
    if (IsAttributeEqual(attributes, A::kDrawStyle, "points"))
    {
        drawStyle = Widgets::k3DDrawPoints;
    }
    else if (IsAttributeEqual(attributes, A::kDrawStyle, "wireframe"))
    {
        drawStyle = Widgets::k3DDrawWireframe;
    }
    surface->SetDrawStyle(drawStyle);
    // Publishes the object's opacity and visibility with the draw style.
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = Publish3DColorSurfaceProperties(publisher, *surface);
    return settings && published;
}

bool C3DElements::OnXYCurves3D(const IConstNamedAttributes& attributes)
{
    auto* curves = Add3DObject(std::make_unique<T3DContainer<Widgets::C3DXYZCurves>>(
        &Model().GetFallbackCurve(), &Model().GetFallbackCurve()));
    if (curves == nullptr)
    {
        return false;
    }
    ApplyObject3DAttributes(*curves, attributes);
    // The curves connect through the X and Y prefixes, but their settings are read under the curve
    // prefixes.
    ConnectCurveById(m_context, curves->GetXCurveViewer(), attributes, A::kXPrefix);
    ConnectCurveById(m_context, curves->GetYCurveViewer(), attributes, A::kYPrefix);
    const bool xSettings =
        ApplyCurveViewerSettings(m_context, curves->GetXCurveViewer(), attributes, A::kXCurvePrefix);
    const bool ySettings =
        ApplyCurveViewerSettings(m_context, curves->GetYCurveViewer(), attributes, A::kYCurvePrefix);
    // The text colour of the element, else the inherited one: the element's style is not pushed.
    const Graphics::CColor text =
        GetColorAttribute(attributes, A::kTextColor, m_context.GetCurrentTextColor());
    // With neither a colour nor a text colour, the curves take the inherited text colour.
    const Graphics::CColor color = GetColorAttribute(attributes, A::kColor, text);
    curves->SetColor(color.r, color.g, color.b);
    // The curves hold 1024 positions unless the attribute says otherwise.
    curves->SetPositionsCount(GetIntAttribute(attributes, A::kPositionsCount, 1024));
    // Publishes the object's opacity and visibility with the point count.
    CPropertyPublisher publisher = Publisher(attributes);
    const bool published = Publish3DCurvesProperties(publisher, *curves);
    return xSettings && ySettings && published;
}

bool C3DElements::On3DObjectEnd()
{
    // Pops what Add3DObject pushed, including the null parent of a refused object.
    m_context.Pop3DParent();
    return true;
}

} // namespace

namespace Detail
{
// The scene is a container, which is how objects nested in VIEW_3D reach it through Add3DChild.
S3DSceneOwner::S3DSceneOwner() : scene(std::make_unique<T3DContainer<GUI::OpenGL::C3DCompositeObject>>()) {}
S3DSceneOwner::~S3DSceneOwner() = default;
} // namespace Detail

CSkin3DViewer::CSkin3DViewer() : CGUI3DObjectViewer(&scene->GetObject3D()) {}
CSkin3DViewer::~CSkin3DViewer() = default;

namespace
{

// A persistent viewpoint is published under the view's id: the pre-parse records its six names.
bool PreParseView3D(ISkinModelContext& model, const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(AttributeNames::kId);
    // Nothing is recorded unless the view has a non-empty id and its persistent viewpoint
    // attribute is exactly "true".
    if (id == nullptr || *id == '\0' ||
        !IsAttributeEqual(attributes, AttributeNames::kPersistentViewpoint, "true"))
    {
        return true;
    }
    ISkinModelExposure& exposure = model.GetExposure();
    // For example, an id of "view" references "view.transform.tx" through "view.transform.rz".
    for (const char* suffix : {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx",
                               ".transform.ry", ".transform.rz"})
    {
        exposure.Reference((std::string(id) + suffix).c_str());
    }
    return true;
}

} // namespace

void Add3DElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    using TRow = TElementRow<C3DElements>;
    using E = C3DElements;
    static constexpr const char* kSection = "3D views and objects";
    static constexpr const char* kAxisInfoIds[] = {A::kXParamInfoId, A::kYParamInfoId, A::kZParamInfoId};
    static constexpr const char* kSurfaceIds[] = {A::kSurfaceId};
    static constexpr const char* kXYCurveIds[] = {A::kXCurveId, A::kYCurveId};
    static constexpr const char* kView3DAttributes[] = {
        A::kOffscreenType, A::kPersistentViewpoint, A::kTransformRx, A::kTransformRy, A::kTransformRz,
        A::kTransformTx,   A::kTransformTy,         A::kTransformTz, A::kXRatio,      A::kYRatio,
        A::kZRatio};
    static constexpr const SAttributeGroup* kView3DGroups[] = {&G::kIdentity, &G::kTextStyle, &G::kLayoutCell,
                                                               &G::kWidget};
    static constexpr const char* kGrid3DAttributes[] = {A::kOpacity, A::kVisible, A::kXPosition,
                                                        A::kYPosition, A::kZPosition};
    static constexpr const SAttributeGroup* kGrid3DGroups[] = {&G::kIdentity, &G::kXDisplay, &G::kYDisplay,
                                                               &G::kZDisplay};
    static constexpr const char* kColorSurface3DAttributes[] = {A::kDrawStyle, A::kHighColor, A::kLowColor,
                                                                A::kOpacity,   A::kVisible,   A::kXPosition,
                                                                A::kYPosition, A::kZPosition};
    static constexpr const SAttributeGroup* kColorSurface3DGroups[] = {&G::kIdentity, &G::kXDisplay,
                                                                       &G::kYDisplay, &G::kZDisplay};
    static constexpr const char* kXyCurves3DAttributes[] = {
        A::kColor,   A::kOpacity,   A::kOrientation, A::kPositionsCount, A::kTextColor,
        A::kVisible, A::kXPosition, A::kYPosition,   A::kZPosition};
    static constexpr const SAttributeGroup* kXyCurves3DGroups[] = {&G::kIdentity, &G::kCurvesDisplay};
    static constexpr const SPropertySet* kView3dProperties[] = {&PropertySets::k3DView,
                                                                &PropertySets::k3DRenderer};
    static constexpr const SPropertySet* kGrid3dProperties[] = {&PropertySets::k3DObject};
    static constexpr const SPropertySet* kColorSurface3dProperties[] = {&PropertySets::k3DColorSurface};
    static constexpr const SPropertySet* kXyCurves3dProperties[] = {&PropertySets::k3DCurves};
    // VIEW_3D records through its pre-parse. The three objects record their id attributes, and
    // they share one end handler that pops their 3D parent.
    static constexpr TRow kRows[] = {
        {{"VIEW_3D", kSection, {}, kView3DAttributes, kView3DGroups, &PreParseView3D, kView3dProperties},
         &E::OnView3D,
         nullptr,
         &E::OnView3DEnd},
        {{"GRID_3D", kSection, kAxisInfoIds, kGrid3DAttributes, kGrid3DGroups, nullptr, kGrid3dProperties},
         &E::OnGrid3D,
         nullptr,
         &E::On3DObjectEnd},
        {{"COLOR_SURFACE_3D", kSection, kSurfaceIds, kColorSurface3DAttributes, kColorSurface3DGroups,
          nullptr, kColorSurface3dProperties},
         &E::OnColorSurface3D,
         nullptr,
         &E::On3DObjectEnd},
        {{"XY_CURVES_3D", kSection, kXYCurveIds, kXyCurves3DAttributes, kXyCurves3DGroups, nullptr,
          kXyCurves3dProperties},
         &E::OnXYCurves3D,
         nullptr,
         &E::On3DObjectEnd},
    };
    // All rows are bound to one shared C3DElements, which keeps the open-view state alive as long
    // as the handlers that use it.
    AddElementRows(registry, context, std::make_shared<C3DElements>(context), kRows);
}

} // namespace Zindel::SkinEngine
