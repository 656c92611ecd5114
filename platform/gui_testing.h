#pragma once
// For tests of the windowed programs: the real widget behind a gadget, and
// acting on it as the user does (a mouse click, typed keys, the close box,
// the pointer entering a control), plus what the user sees (title, state,
// colours, fonts, pictures, sizes). Each action runs the same code a real one
// would; the event it queues is then taken by wait_event or poll_event as
// usual. The seams that take the layer's place come with it (gui_seams.h).

#include "platform/gui.h"
#include "platform/gui_seams.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

#include <string>

class QWidget;

/// The gadget's widget (a group-frame panel's outer frame); null for a timer.
QWidget* gadget_widget(gadget g);
/// Where the gadget's children are placed: a group-frame panel's inner
/// client area, otherwise the gadget's widget itself.
QWidget* gadget_client_widget(gadget g);

/// A left-button press and release over the control (a check box on its
/// mark), delivered as the window system's would be.
void click_gadget(gadget g);
/// Types each byte of text as one key press into the field or area.
void type_into_gadget(gadget g, const std::string& text);
/// Presses the window's close box: the request goes the window system's way.
void press_close_box(gadget window);
/// The pointer enters or leaves the control.
void hover_gadget(gadget g);
void leave_gadget(gadget g);

/// The title of the window as the title bar shows it.
std::string window_title(gadget window);
/// True when the window is on screen (shown, not merely created).
bool window_shown(gadget window);
/// The gadget's own shown/hidden state (a shown gadget in a hidden window counts as shown).
bool gadget_visible(gadget g);
/// The gadget's own state, as enable_gadget and disable_gadget left it.
bool gadget_enabled(gadget g);
bool check_box_ticked(gadget box);
int progress_bar_position(gadget bar);
/// A window's layered style and the opacity in effect (0..255); any other
/// gadget reads as an ordinary, opaque window.
bool window_layered_style(gadget window);
int window_alpha(gadget window);
/// The size of the gadget's client area (a window's inside its frame).
QSize client_size(gadget g);
/// Position and size in the parent's client area (a window's: its client
/// area on the screen).
QRect gadget_geometry(gadget g);
QColor gadget_text_colour(gadget g);
QColor gadget_background_colour(gadget g);
QFont gadget_font(gadget g);
/// The picture set with set_gadget_pixmap: a window's icon, a button's face
/// or a panel's background; null when none.
QImage gadget_picture(gadget g);
/// The gadget's client area as it is drawn now.
QImage grab_gadget(gadget g);
/// The gadget's area as its window last gave it to the window system: what
/// is on screen, so a change the widget has not repainted does not show.
/// Null when its window has not been painted.
QImage gadget_on_screen(gadget g);
/// The Qt font behind a loaded font, and the image behind a loaded picture.
QFont font_of(font f);
QImage picture_of(pixmap p);
/// The period of a timer in milliseconds.
int timer_period_ms(gadget timer);
/// The balloon tip attached to the control; null when it has none.
QWidget* balloon_tip_of(gadget control);
/// Balloon tips time their delays on the layer's clock (platform/clock.h).
/// With true their timer reads that clock at each dispatch, so a test that
/// advances a replaced clock sees them show and go without real waits; false
/// restores waiting out each delay.
void check_balloon_clock_at_each_dispatch(bool on);
