#pragma once
// The pictures compiled into the windowed programs, one table per program in
// the order the program registers them. The programs hand each entry to the
// toolkit themselves; this layer only carries the bytes.

#include <cstddef>
#include <span>

struct embedded_picture {
    const char* name;             // the file name the picture is loaded by
    const unsigned char* data;    // the PNG file's bytes
    std::size_t size;
};

/// icona, sfondoz1, sfondoz1v, sfondoz9, sfondoz7, _stop (zendaric_pictures).
std::span<const embedded_picture> zendaric_picture_table();
/// icona, sfondoz1, sfondoqrv, sfondoz9, sfondoz7 (quorvane_pictures).
std::span<const embedded_picture> quorvane_picture_table();
