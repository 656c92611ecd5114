/*
 * Holds the quorvane program's five pictures as a table in registration order, pairing each file
 * name with its embedded bytes and size.
 */
#include "assets/pictures.h"
#include "assets/picture_data.h"

std::span<const embedded_picture> quorvane_picture_table()
{
    // A static array, so the returned span still points at live storage after the function
    // returns.
    static const embedded_picture table[] = {
        {"icona.png", picture_icona_png, picture_icona_png_size},
        {"sfondoz1.png", picture_sfondoz1_png, picture_sfondoz1_png_size},
        {"sfondoqrv.png", picture_sfondoqrv_png, picture_sfondoqrv_png_size},
        {"sfondoz9.png", picture_sfondoz9_png, picture_sfondoz9_png_size},
        {"sfondoz7.png", picture_sfondoz7_png, picture_sfondoz7_png_size},
    };
    return table;
}
