// The owner of one loaded skin, to which the element handlers hand everything they build.
#pragma once

#include "core/capture/ICapture.h"
#include "core/events/IDisconnect.h"

namespace Zindel::Core
{
class ICommand;
}
namespace Zindel::GUI
{
class IChildCreate;
class ILightWidget;
} // namespace Zindel::GUI
namespace Zindel::Layout
{
class ILayoutCell;
class ITableLayoutRow;
} // namespace Zindel::Layout

namespace Zindel::SkinEngine
{

class CSkinModel;

// The capture side reports one gesture from the first registered capture object that begins editing
// until the last running gesture ends. Disconnect takes the built tree off the model without
// destroying anything.
class ISkinUI : public virtual Core::IConstCapture, public virtual Core::IDisconnect
{
public:
    ~ISkinUI() override = default;

    // Keeps a copy of the path; the font is unloaded when the skin is cleared.
    virtual void AddFontFile(const char* path) = 0;
    // Each of these takes ownership.
    virtual void AddChildObject(GUI::IChildCreate* object) = 0;
    virtual void AddLightWidget(GUI::ILightWidget* widget) = 0;
    virtual void AddLayoutCell(Layout::ILayoutCell* cell) = 0;
    // A row of a table the skin does not own: it leaves its table when the skin is cleared.
    virtual void AddTableRow(Layout::ITableLayoutRow* row) = 0;
    // A command that puts a widget back on its placeholder object; owned, run once at Disconnect.
    virtual void AddDisconnectCommand(Core::ICommand* command) = 0;
    // Not owned: the object must outlive its registration or be removed first.
    virtual void AddCaptureObject(Core::IConstCapture* object) = 0;
    virtual void RemoveCaptureObject(Core::IConstCapture* object) = 0;
    // 0 none, 1 normal, 2 high.
    virtual int GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(int priority) = 0;
    virtual CSkinModel& GetSkinModel() = 0;
};

} // namespace Zindel::SkinEngine
