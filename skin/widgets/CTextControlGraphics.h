// The parameter text control's drawer: a value text whose colour follows the widget's pushable state.
#pragma once

#include "core/events/TArgCommand.h"
#include "core/events/TCommand.h"
#include "core/graphics/CColor.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CTextDrawer.h"
#include "skin/widgets/CPushableWidgetState.h"

namespace Zindel::DataModel::GUIWidgets
{

// One text colour per pushable state, all black until set; whenever the state changes, the text takes the
// new state's colour. Until then it keeps whatever colour the text drawer was given. The drawer's size is
// the text drawer's, which may follow the text. The text value and the state are not owned and must
// outlive the drawer. GUI thread only.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    CTextControlGraphics(Core::TIConstValue<const char*>& text, CPushableWidgetState& state);
    CTextControlGraphics(const CTextControlGraphics&) = delete;
    CTextControlGraphics& operator=(const CTextControlGraphics&) = delete;
    ~CTextControlGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    // The whole area takes the mouse, also where no text is drawn.
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return m_textDrawer.IsTransparent(); }
    // The text drawer's size first, then its own, each with negative parts taken as 0.
    void SetSize(const Core::C2DSize& size) override;

    // Stores the colour of a state (0 to 4; others are ignored); the text shows it at once when it is the
    // current state's.
    void SetStateColor(int state, const Graphics::CColor& color);
    Graphics::CColor GetStateColor(int state) const;
    Graphics::CTextDrawer& GetTextDrawer() { return m_textDrawer; }

private:
    void OnStateChanged();
    void OnTextSizeChanged();
    void ForwardRedraw(const Core::C2DRectangle& rectangle) { GetRedrawRequestNotifier().Notify(rectangle); }

    Graphics::CTextDrawer m_textDrawer;
    Graphics::CColor m_stateColors[PushableWidget::kStateCount];
    Core::TArgCommand<CTextControlGraphics, const Core::C2DRectangle&> m_redrawForwarder{
        *this, &CTextControlGraphics::ForwardRedraw};
    Core::TCommand<CTextControlGraphics> m_colorCommand{*this, &CTextControlGraphics::OnStateChanged};
    Core::TCommand<CTextControlGraphics> m_sizeCommand{*this, &CTextControlGraphics::OnTextSizeChanged};
    CPushableWidgetState& m_state;
};

} // namespace Zindel::DataModel::GUIWidgets
