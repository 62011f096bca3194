// What the code of a skin element sees of the build: the stacks of the element being built, adding its
// widgets and layout cells, the model it connects to and publishes in, and the log.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/graphics/CColor.h"
#include "graphics/CSharedFont.h"

namespace Zindel::GUI
{
class CResourcesManager;
class IChildCreate;
class ICreatableWidget;
class ILightWidget;
class IWidget;
} // namespace Zindel::GUI
namespace Zindel::Layout
{
class CTableLayoutCell;
class IGroupLayoutCell;
} // namespace Zindel::Layout

namespace Zindel::SkinEngine
{

class ISkinModelContext;
class CSkinParser;
class ISkinUI;
// A container of 3D objects; the 3D elements define it.
class I3DObjectsContainer;

// A widget and its light half; either may be absent.
struct CWidgetPair
{
    GUI::IWidget* widget = nullptr;
    GUI::ILightWidget* lightWidget = nullptr;
};

// Everything here is called on the GUI thread, while a skin is parsed, by the start and end handlers of its
// elements. Every stack read falls back to the base state (the skin's top or a collection item's place)
// while the stack is empty; every pop of an empty stack does nothing.
class ISkinBuildContext
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    // Widget parents.
    // The parent the element's widget goes into.
    virtual CWidgetPair GetWidgetParent() const = 0;
    // Makes the pair the parent of the element's content, until its end tag pops it.
    virtual void PushWidgetParent(const CWidgetPair& pair) = 0;
    // The popped parent becomes the last widget (the base state's when the stack was empty).
    virtual void PopWidgetParent() = 0;
    // The widget last closed: a native widget opens above it.
    virtual CWidgetPair GetLastWidget() const = 0;
    // Whether a widget may go light into a light parent rather than into a native host of its own.
    virtual bool IsLightMode() const = 0;

    // Layout cells.
    virtual Layout::IGroupLayoutCell* GetLayoutParent() const = 0;
    // Adds the cell (taken) to the current layout parent with the element's placement and pushes it as the
    // parent of the next; a cell nested too deep, or refused by its parent, goes with the skin UI instead.
    // False when the placement failed or the cell is nested too deep.
    virtual bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const TAttributes& attributes) = 0;
    virtual void PushLayoutCell(Layout::IGroupLayoutCell* cell) = 0;
    virtual void PopLayoutCell() = 0;

    // Tables: the innermost open one takes the rows.
    virtual Layout::CTableLayoutCell* GetTable() const = 0;
    virtual void PushTable(Layout::CTableLayoutCell* table) = 0;
    virtual void PopTable() = 0;
    // Hands the table's current row to the skin UI when the table is the base state's: its rows outlive the
    // element that added them.
    virtual void KeepTableRow(Layout::CTableLayoutCell& table) = 0;

    // 3D containers: the one the next 3D object goes into.
    virtual I3DObjectsContainer* Get3DParent() const = 0;
    virtual void Push3DParent(I3DObjectsContainer* parent) = 0;
    virtual void Pop3DParent() = 0;

    // Text style: the current font and colour, as the element and its content change them.
    // Pushes the current style changed by the element's font and colour attributes.
    virtual void PushTextStyle(const TAttributes& attributes) = 0;
    virtual void PopTextStyle() = 0;
    virtual const Graphics::CSharedFont& GetCurrentFont() const = 0;
    virtual Graphics::CColor GetCurrentTextColor() const = 0;

    // Native creation, which runs once the whole skin is built.
    // Queues the creation of a tooltip-like child in the current parent, light first; nothing without one.
    virtual void QueueOpenWindow(GUI::IChildCreate& child) = 0;
    // The same for a native widget, which is then stacked above the last widget.
    virtual void QueueOpenWidget(GUI::ICreatableWidget& child) = 0;

    // Collections: the content recorded since the start tag becomes the item factory of the collection (or
    // FOREACH) the start tag opened, placed at the current state; true when nothing was recorded or opened.
    virtual bool EndCollection(bool forEach) = 0;

    // What the elements build with. The skin UI owns what they make and takes the disconnect commands; the
    // model context links ids, holds the target model and the exposure of published properties; the parser
    // finds the skin's files and knows the current line.
    virtual ISkinUI& GetSkinUI() = 0;
    virtual ISkinModelContext& GetModelContext() = 0;
    virtual CSkinParser& GetParser() = 0;
    virtual GUI::CResourcesManager& GetResources() = 0;

    // The log: one message of the given IMessageLog type; nothing without a log.
    virtual void LogMessage(int type, const char* text) const = 0;

    virtual ~ISkinBuildContext() = default;
};

} // namespace Zindel::SkinEngine
