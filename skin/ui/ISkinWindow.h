// The native widget that shows one skin, as the skin's root element configures it.
#pragma once

#include "gui/IObject.h"

namespace Zindel::Core
{
class IEventProvider;
}
namespace Zindel::Graphics
{
class I2DGraphics;
}

namespace Zindel::SkinEngine
{

class ISkinUI;

class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
    ~ISkinWindow() override = default;

    // The texts are copied; null clears them.
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetComment(const char* comment) = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetLanguageVersion(const char* version) = 0;
    virtual void SetEngineVersion(const char* version) = 0;
    // Which messages of the parse log the report shows.
    virtual void ShowInfo(bool show) = 0;
    virtual void ShowWarnings(bool show) = 0;
    virtual ISkinUI& GetSkinUI() = 0;
    // 0 runs the model's timers on the run loop; 1 (normal) and 2 (high) on the window's timer thread.
    virtual void SetRefreshPriority(int priority) = 0;
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider& GetLoadedChangedEvent() = 0;
    // Owned; the window draws itself through it, sized to the window.
    virtual void SetBackground(Graphics::I2DGraphics* background) = 0;
    // The window's alpha follows the opacity; without a native window only the value is kept.
    void SetOpacity(float opacity) override = 0;
    float GetOpacity() const override = 0;
};

} // namespace Zindel::SkinEngine
