// Horizontal and vertical alignment values, held as int wherever they are stored.
#pragma once

namespace Zindel::Core::Align
{

// Any other value places at the coordinate 0 of its axis.
enum EHAlign : int
{
    kHLeft = 0,
    kHCenter = 1,
    kHRight = 2,
};

enum EVAlign : int
{
    kVTop = 0,
    kVCenter = 1,
    kVBottom = 2,
};

} // namespace Zindel::Core::Align
