#pragma once
// The bytes of each embedded PNG, defined in the sources that embed.cmake
// generates from the files of this folder.

#include <cstddef>

extern const unsigned char picture_icona_png[];
extern const std::size_t picture_icona_png_size;
extern const unsigned char picture_sfondoz1_png[];
extern const std::size_t picture_sfondoz1_png_size;
extern const unsigned char picture_sfondoz1v_png[];
extern const std::size_t picture_sfondoz1v_png_size;
extern const unsigned char picture_sfondoz9_png[];
extern const std::size_t picture_sfondoz9_png_size;
extern const unsigned char picture_sfondoz7_png[];
extern const std::size_t picture_sfondoz7_png_size;
extern const unsigned char picture__stop_png[];
extern const std::size_t picture__stop_png_size;
extern const unsigned char picture_sfondoqrv_png[];
extern const std::size_t picture_sfondoqrv_png_size;
