#pragma once
// The selection windows' lists keep the narrow column widths of their layout: their captions wrap
// onto several lines in a slightly smaller font instead of being cut.
namespace platform {
class Grid;
}

namespace selection {

void WrapCaptions(platform::Grid* grid);

}  // namespace selection
