#pragma once
// The toolkit the windowed programs are written against: windows, gadgets,
// fonts, pictures, timers and one FIFO event queue of (id, source). Only this
// layer knows the GUI library behind it; callers see opaque handles.
//
// Text is bytes, one byte per character (Latin-1), converted at the widget.
// Positions are pixels relative to the parent's client area; window sizes are
// outer sizes (title bar and borders included).
//
// What only tests and benchmarks call is apart: the seams that take the
// layer's place in gui_seams.h, acting on and reading the widgets in
// gui_testing.h.

#include <cstddef>
#include <cstdint>
#include <string>

struct gadget_object;
using gadget = gadget_object*;     // a window, panel, control or timer
struct font_object;
using font = font_object*;         // lives until the program ends
struct pixmap_object;
using pixmap = pixmap_object*;     // a decoded registered picture

// Event ids.
constexpr int GadgetAction = 0x2001;
constexpr int WindowClose = 0x4003;
constexpr int TimerTick = 0x801;

// create_window styles (bits).
constexpr int window_title_bar = 1;   // title bar with close box
constexpr int window_tool = 16;       // small title bar
constexpr int window_hidden = 64;     // created hidden
constexpr int window_centred = 512;   // centred on the desktop; x, y ignored

// create_panel styles.
constexpr int panel_plain = 0;
constexpr int panel_group_frame = 8;  // client area inset within its frame

// create_button styles.
constexpr int button_check_box = 2;
constexpr int button_push = 8;

// create_label styles (bits).
constexpr int label_sunken = 2;
constexpr int label_right = 8;
constexpr int label_centred = 16;

// create_text_area styles (bits).
constexpr int text_area_word_wrap = 1;
constexpr int text_area_read_only = 2;

// set_gadget_pixmap flags: icon on a window, picture on a button, tiled
// background on a panel.
constexpr int pixmap_icon_or_background = 24;

/// Starts the GUI library (the first call does; later calls do nothing).
/// Registers the bundled fonts. Tests run it on the offscreen platform.
/// Where no platform starts, ends the program with one line (make_application).
void start_gui();

gadget create_window(const std::string& title, int x, int y, int w, int h, gadget parent, int style);
gadget create_panel(int x, int y, int w, int h, gadget parent, int style, const std::string& title);
gadget create_button(const std::string& text, int x, int y, int w, int h, gadget parent, int style);
gadget create_label(const std::string& text, int x, int y, int w, int h, gadget parent, int style);
gadget create_text_field(int x, int y, int w, int h, gadget parent, int style);
/// From now on the field takes printable Latin-1 only (0x20-0x7E, 0xA0-0xFF);
/// other typed or pasted text is refused.
void set_text_field_latin1_only(gadget field);
gadget create_text_area(int x, int y, int w, int h, gadget parent, int style);
gadget create_progress_bar(int x, int y, int w, int h, gadget parent, int style);
/// A periodic timer posting TimerTick with the timer as source, every
/// trunc(1000 / rate) ms; a tick that finds an earlier one still queued merges.
gadget create_timer(double rate, gadget unused);

/// Frees a window with every gadget in it; queued events from them are dropped.
void free_gadget(gadget g);

void set_gadget_text(gadget g, const std::string& text);   // caption, field text or window title
/// In a text area CR LF, CR and LF each end a line; its text reads back
/// with a CR at each line end.
std::string gadget_text(gadget g);
void add_text_area_text(gadget area, const std::string& text);
void set_gadget_font(gadget g, font f);
void set_text_area_font(gadget area, font f);
void set_gadget_color(gadget g, int r, int g_, int b, int background);
void set_gadget_text_color(gadget g, int r, int g_, int b);
void show_gadget(gadget g);
void hide_gadget(gadget g);
void enable_gadget(gadget g);
/// A disabled window or panel takes no input, but the controls in it keep
/// their look.
void disable_gadget(gadget g);
/// Keyboard focus to the window's first focusable control.
void activate_window(gadget window);
void activate_gadget(gadget g);
/// The bar's position becomes trunc(value x 100), clamped to 0..100, the
/// product taken exactly (0.29f gives 28, 0.01f gives 0).
void update_progress_bar(gadget bar, float value);

/// A font by face name and point size, sized as on a 96-dpi screen. A missing
/// face falls back to a sans face of similar metrics.
font load_gui_font(const std::string& name, int points, int bold, int italic, int underline, int strikeout);

/// Makes the PNG bytes loadable by name; the bytes must outlive the program.
void incbin_register(const std::string& name, const unsigned char* data, std::size_t size);
/// The registered picture of that name, decoded; null when unknown or damaged.
pixmap load_pixmap(const std::string& name);
void set_gadget_pixmap(gadget g, pixmap p, int flags);

/// Shows the busy pointer over every window of the program, or the usual
/// one again; takes effect at once, also while the program then blocks.
void set_busy_cursor(bool busy);

/// The modal file-open dialog; filter is "Name:ext;Name:*"; only an existing
/// file can be chosen; "" when cancelled. The working directory is kept.
/// Only opening is supported: save is the programs' 0 and is not read.
std::string request_file(const std::string& title, const std::string& filter, int save,
                         const std::string& initial_folder);

// The event queue. An event whose id and source equal an event still queued
// is merged into it. A window's close box only queues WindowClose; push
// buttons queue GadgetAction on a click; check boxes toggle their own mark
// first; text fields queue one on each change the user makes.

/// Blocks, dispatching window-system messages, until an event is queued; takes it.
int wait_event();
/// Dispatches pending window-system messages without blocking.
void poll_system();
/// Takes the oldest queued event, if any; returns its id or 0.
int poll_event();
/// Id and source of the event last taken by wait_event or poll_event.
int event_id();
gadget event_source();

/// The poll pair: pending messages dispatched, the oldest queued event dropped.
void poll_pair();

// Layered-window attributes of a top-level window, the counterpart of the
// extended window style and SetLayeredWindowAttributes: while layered, the
// window's opacity follows alpha and pixels of exactly the key colour
// (0x00BBGGRR) are see-through where the window system allows it.
constexpr int layered_colour_key = 1;
constexpr int layered_alpha = 2;
void set_window_layered_style(gadget window, bool layered);
void set_layered_attributes(gadget window, std::uint32_t key, int alpha, int flags);

/// A balloon-shaped tip (rounded, pointing at the control, warning icon, bold
/// title, text). It shows once the pointer has rested on the control for
/// 500 ms, also when the control's window is not active, and goes by itself
/// 5 s later, or at once when the pointer leaves, the control is pressed or
/// the control is hidden; it shows again only once the pointer has left and
/// come back. Both delays run on the layer's clock (platform/clock.h).
void attach_balloon_tip(gadget control, const std::string& text, const std::string& title);
