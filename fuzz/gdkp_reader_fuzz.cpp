// libFuzzer target: a GdkP image of a given length, as the Windows resource loader meets it.
// An image the check accepts is wrapped and every pixel read by copying it into a buffer of
// its own; the address sanitizer reports any read outside the input.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ULX/ulx_engine/ULX_gdkp_check.h"
#include "ULX/ulx_engine/ULX_pixbuf.h"

// The toolkit's log lines carry the deliverable's tag.
extern const char ulx_build_tag[];
const char ulx_build_tag[] = "fuzz_gdkp_reader";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!ulx_gdkp_fits(data, size)) return 0;
  // The exact length, so a read past the end is a reported overflow, not slack.
  std::vector<uint8_t> image(data, data + size);
  ulx_pixbuf* src = ulx_pixbuf_new_from_inline(image.data());
  if (!src) std::abort();  // the check accepted it
  const int w = static_cast<int>(src->x_size), h = static_cast<int>(src->y_size);
  if (w < 0 || h < 0) std::abort();
  // Rows of a zero-width image hold nothing; the copy below would make no buffer for them.
  if (w > 0 && h > 0) {
    ulx_pixbuf* dst = ulx_pixbuf_new_with_allocation(w, h);
    if (!dst) std::abort();
    ulx_pixbuf_copy(src, dst, 0, 0, 0, 0, w, h);
    ulx_pixbuf_destroy_with_allocation(dst);
  }
  ulx_pixbuf_destroy(src);
  return 0;
}
