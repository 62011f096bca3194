// The native tooltip: a tooltip rectangle over a native widget or a hosted light widget, showing a text
// value.
#pragma once

#include "core/capture/TIValue.h"
#include "core/events/TCommand.h"
#include "gui/IObject.h"
#include "platform/Quartz/CGGeometry.h"
#include "platform/objc/objc.h"

#include <memory>

namespace Zindel::Graphics
{
class IFont;
class I2DGraphics;
} // namespace Zindel::Graphics

namespace Zindel::GUI::Widgets
{

// The system draws the tooltip and asks for its text when the pointer rests in the rectangle; the text is
// read from the value then, and only where the host's hit test takes the point. The rectangle follows the
// host's size. Colours, delays, show-on-click and the font are accepted and change nothing. The value must
// outlive the tooltip. GUI thread only.
class CTooltipBase : public virtual IChildCreate
{
public:
    // The balloon flag is kept and changes nothing: balloon and plain tooltips look the same here.
    explicit CTooltipBase(Core::TIConstValue<const char*>& text, bool balloon = false);
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;
    ~CTooltipBase() override;

    // Over a hosted light widget's rectangle in its host; false (nothing registered) while the light
    // widget has no host: a later size change registers it.
    bool CreateInLightWidget(ILightWidget& parent) override;
    // Over the whole widget; true.
    bool CreateInWidget(IWidget& parent) override;
    // Over the window's content widget; false without one.
    bool CreateInWindow(IWindow& parent) override;

    // Removes the rectangle and lets go of the host.
    void Detach();

    void SetFont(const Graphics::IFont& font);
    unsigned int GetBackgroundColor() const { return 0; }
    unsigned int GetTextColor() const { return 0; }
    void SetBackgroundColor(unsigned int) {}
    void SetTextColor(unsigned int) {}
    void SetDelay(int) {}
    void SetShowTime(int) {}
    void SetShowOnClick(bool) {}

    bool IsBalloon() const { return m_balloon; }
    // The tag of the registered rectangle; -1 when none is registered.
    long GetTooltipTag() const { return m_tag; }

    // What the tooltip shows at a point of the host view (Cocoa coordinates of that view): the value's
    // text where the host's hit test takes the point, else null.
    const char* GetTextAt(void* view, CGPoint point);

private:
    void OnTextChanged() {}
    void UpdateRectangle();
    void ConnectHostEvents();
    void Register();
    void* HostView() const;

    Core::TIConstValue<const char*>& m_text;
    std::unique_ptr<Graphics::IFont> m_font;
    IWidget* m_hostWidget = nullptr;
    ILightWidget* m_hostLightWidget = nullptr;
    // The host light widget's graphics, whose size-changed event reports the widget's size changes (the
    // light widget's own event is not notified).
    Graphics::I2DGraphics* m_hostGraphics = nullptr;
    Core::TCommand<CTooltipBase> m_textChangedCommand;
    Core::TCommand<CTooltipBase> m_updateCommand;
    long m_tag = -1;
    id m_owner = nullptr;
    bool m_balloon = false;
};

} // namespace Zindel::GUI::Widgets
