// The painters of the toolkit's built-in images, one per image.
#pragma once
#include "tools/imagegen/gdkp_writer.h"

// Each call paints a new image from fixed sizes and colours; animation or button states are
// stacked downwards, so the spinner's eight 32 x 32 frames make 32 x 256.
orvt::imagegen::RgbaImage paint_spinner();
orvt::imagegen::RgbaImage paint_window_close();
orvt::imagegen::RgbaImage paint_info();
orvt::imagegen::RgbaImage paint_warning();
orvt::imagegen::RgbaImage paint_error();
orvt::imagegen::RgbaImage paint_logo();
orvt::imagegen::RgbaImage paint_toolbar_info();
orvt::imagegen::RgbaImage paint_toolbar_left();
orvt::imagegen::RgbaImage paint_toolbar_right();
orvt::imagegen::RgbaImage paint_toolbar_phase();
orvt::imagegen::RgbaImage paint_toolbar_hpf();
// Five frames, 32 x 80 in all; the middle "0" is the lit one.
orvt::imagegen::RgbaImage paint_toolbar_trim();
orvt::imagegen::RgbaImage paint_toolbar_logo();
orvt::imagegen::RgbaImage paint_toolbar_logo_wide();
