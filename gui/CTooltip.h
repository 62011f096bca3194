// A native tooltip with a fixed text of its own.
#pragma once

#include "core/ownership/THolder.h"
#include "datamodel/capture/CCaptureText.h"
#include "gui/osx/CTooltipBase.h"

namespace Zindel::GUI::Widgets
{

// The tooltip shows its own text, empty until set.
class CTooltip : private Core::THolder<DataModel::CCaptureText, 0>, public CTooltipBase
{
public:
    explicit CTooltip(bool balloon = false);
    // Copies the text and notifies its change, also when it is the same.
    void SetText(const char* text);
    const char* GetText() const { return GetHeld().GetValue(); }
    Core::IEventProvider& GetTextChangedEvent() { return GetHeld().GetValueChangedEvent(); }
};

} // namespace Zindel::GUI::Widgets
