#pragma once
// The box a tree node shows: none, a check box, an option button. The values are the box styles
// the windows give their nodes (1 check box, 2 option button); no style means no box.

enum class TreeButton { None = 0, CheckBox = 1, Option = 2 };
