// The frame a film-strip drawer shows for a position.
#include "skin/widgets/TParamFilmStripGraphics.h"

#include <cmath>

namespace Zindel::DataModel::GUIWidgets
{

int FrameOfPosition(int frames, float position)
{
    const int last = std::max(frames, 1) - 1;
    const float frame = std::trunc(static_cast<float>(last) * position + 0.5f);
    if (!(frame > 0.0f))
    {
        return 0;
    }
    return frame >= static_cast<float>(last) ? last : static_cast<int>(frame);
}

} // namespace Zindel::DataModel::GUIWidgets
