// The 32-bit pixel buffer every widget, text and shape is drawn into.
#pragma once

// Pixels row after row, 4 bytes each in the order R, G, B, A (0xAABBGGRR read as a
// little-endian word). x_size is also the row stride in pixels for every drawing operation.
struct ulx_pixbuf {
    unsigned int x_size;          // width in pixels
    unsigned int y_size;          // height in pixels
    unsigned int bytes_per_line;  // 4 x width for owned buffers; the image's stride when wrapped
    unsigned int bytes_per_pixel; // always 4
    unsigned char* pixbuf_data;
};
