// The film-strip drawer of knobs and image buttons, with one strip per pushable widget state.
#pragma once

#include "graphics/PushableWidgetState.h"
#include "skin/widgets/TParamFilmStripGraphics.h"

namespace Zindel::DataModel::GUIWidgets
{

class CParamKnobGraphics
    : public TParamFilmStripGraphics<PushableWidget::EStateValue, PushableWidget::kStateCount>
{
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

} // namespace Zindel::DataModel::GUIWidgets
