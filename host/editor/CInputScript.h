// The gui command's script of input steps: clicks, drags, wheel turns, pointer moves, keys, waits and
// dialog answers, taken in order wherever they run (in the editor, or inside a dialog's modal run) and
// posted to the window in front as the window system would deliver them.
#pragma once

#include "host/editor/CEditorWindow.h"
#include "host/editor/CGuiLoop.h"
#include "host/editor/GuiRequest.h"
#include "platform/AppKit/AppKit.h"

#include <vector>

namespace Zindel::Host
{

class CInputScript
{
public:
    CInputScript(std::vector<SGuiStep> steps, const CEditorWindow& editor, CGuiLoop& loop)
        : m_steps(std::move(steps)), m_editor(editor), m_loop(loop)
    {
    }

    bool IsEmpty() const { return m_steps.empty(); }
    bool IsOver() const { return m_next >= m_steps.size(); }
    // The next step; the script must not be over.
    const SGuiStep& Take() { return m_steps[m_next++]; }

    // Runs one step in `dialog`, the innermost dialog driven, or in the editor's window without one:
    // done, or the failure (a point outside the window, a dialog answer that matches nothing).
    int RunStep(const SGuiStep& step, id dialog);

private:
    // Refuses a pointer step whose point is outside the window it goes to.
    int CheckPoint(const SGuiStep& step, id window) const;
    void PostKey(id window, const SGuiStep& step, NSUInteger modifiers) const;

    const std::vector<SGuiStep> m_steps;
    const CEditorWindow& m_editor;
    CGuiLoop& m_loop;
    // The next step, wherever it runs.
    size_t m_next = 0;
};

} // namespace Zindel::Host
