/*
 * The windows append these pieces in array order, so reordering an array reorders the shown text.
 * A count of 2 leaves a blank line after its piece. An empty text with a count of 1 gives a blank
 * line of its own. About's address is not among these pieces; it is built at run time and added
 * after them.
 */
#pragma once
// The fixed texts of the Help and About windows: each piece is appended to
// the window's text area followed by its number of CRs.

#include <array>

// carriage_returns is how many CR characters follow text in the area; it is expected to be 0 or
// more, since it becomes a string length.
struct text_piece {
    const char* text;
    int carriage_returns;
};

// The 25 in the type must match the pieces listed. More pieces fail to compile, and fewer leave
// value-initialised pieces at the end, which the loop would still append.
constexpr std::array<text_piece, 25> help_pieces {{
    {" Zendaric 2010 V3.1.0 - Release Date : 02/2010", 1},
    {" Developer : Ombrio Falcanetti", 1},
    {"", 1},
    {" LOAD : ", 1},
    {" Allows you to view files with data and results of benchmarks.", 1},
    {" Note: the file is valid only when it is displayed by this application.", 1},
    {" SAVE : ", 1},
    {" Allows you to save a file with results and data between computer systems.", 1},
    {" Note: Can not edit file in any way.", 1},
    {" PRIMES SELECT : ", 1},
    {" Allows you to select the amount of Prime Numbers used in Zendaric,", 1},
    {" the application is optimized to hhdl automatically up to 48 Cores.", 1},
    {" (The load is balanced on all Cores detected)", 1},
    {" PUBLISH : ", 1},
    {" Opens the web page that allows the upload the .css file.", 1},
    {" Note: The .Css files are in 'Data' folder.", 1},
    {" STOP : ", 1},
    {" Allow stopping instantaneously Zendaric.", 1},
    {" VERIFY : ", 1},
    {" Check that total number of primes found matches 21,336,326 ", 1},
    {" Note: Anomalies will be displayed in red instead of green.", 1},
    {" UPDATES : ", 1},
    {" Allows you to check online updates of Zendaric.", 1},
    {" DONATE : ", 1},
    {" Please, make a donation for improves performances and functions.", 1},
}};

/// The last About piece is the product page's address, appended separately.
constexpr std::array<text_piece, 11> about_pieces {{
    {" Zendaric 2010 V3.1.0 - Release Date : 02/2010", 1},
    {" Developer : Ombrio Falcanetti", 2},
    {"Despite Zendaric looks like a simple software, its development requires a lot of expertise ", 1},
    {"and it took many hours of work  to be user friendly.", 2},
    {"In V3.1.0 has been finalized the protection for results files.", 1},
    {"In V3.1.0 has been added Quorvane (external module for compare up to six systems)", 1},
    {"In V3.1.0 has been added missing Dll for Gravik.", 1},
    {"", 2},
    {"Your donation will help to develop future versions of Zendaric included", 1},
    {"constant updates.", 2},
    {"Support Zendaric with a free donation :", 1},
}};
// The address piece is made at run time, so its CR count lives here rather than in about_pieces.
constexpr int about_address_carriage_returns = 6;
