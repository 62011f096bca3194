// The 3D view element and the 3D object elements placed inside it: the scene tree they build and their
// registration.
#pragma once

#include "skin/widgets/COpenGLWidget.h"

#include <memory>
#include <vector>

namespace Zindel::SkinEngine
{

// A 3D object built by an element, to which the 3D elements nested in it add theirs. The object tree
// owns the objects; a container only lists the containers added to it, in the order of the skin.
class I3DObjectsContainer
{
public:
    virtual ~I3DObjectsContainer() = default;
    virtual GUI::OpenGL::I3DObject& GetObject3D() = 0;
    // The object takes the child's object; null is ignored.
    virtual void Add3DChild(I3DObjectsContainer* child) = 0;
    virtual const std::vector<I3DObjectsContainer*>& Get3DChildren() const = 0;
};

namespace Detail
{
// Constructed before the viewer that shows the scene and destroyed after it.
struct S3DSceneOwner
{
    S3DSceneOwner();
    ~S3DSceneOwner();
    std::unique_ptr<I3DObjectsContainer> scene;
};
} // namespace Detail

// The viewer of a VIEW_3D element, which owns the scene that its nested elements fill.
class CSkin3DViewer : private Detail::S3DSceneOwner, public GUI::OpenGL::CGUI3DObjectViewer
{
public:
    CSkin3DViewer();
    ~CSkin3DViewer() override;

    I3DObjectsContainer& GetScene() { return *scene; }
};

} // namespace Zindel::SkinEngine
