/* Finds a top-level window by its exact title on the X server of $DISPLAY
 * and waits for it or asks it to close through its close box
 * (WM_DELETE_WINDOW), as a window manager would. Smoke tests use it under
 * Xvfb, where no window manager runs.
 *
 *   x11_window wait  TITLE SECONDS   exit 0 once a window has that title
 *   x11_window close TITLE           exit 0 once the close request is sent
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int title_is(Display* d, Window w, const char* title)
{
    int found = 0;
    char* name = NULL;
    if (XFetchName(d, w, &name) && name) {
        found = strcmp(name, title) == 0;
        XFree(name);
    }
    return found;
}

static Window find_window(Display* d, Window root, const char* title)
{
    Window parent, *children = NULL, match = 0;
    unsigned int count = 0;
    if (title_is(d, root, title))
        return root;
    if (!XQueryTree(d, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !match; ++i)
        match = find_window(d, children[i], title);
    if (children)
        XFree(children);
    return match;
}

static int wait_for(Display* d, const char* title, double seconds)
{
    struct timespec pause = {0, 100 * 1000 * 1000};
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (find_window(d, DefaultRootWindow(d), title))
            return 0;
        nanosleep(&pause, NULL);
    }
    fprintf(stderr, "no window titled \"%s\" after %.0f s\n", title, seconds);
    return 1;
}

static int close_window(Display* d, const char* title)
{
    Window w = find_window(d, DefaultRootWindow(d), title);
    if (!w) {
        fprintf(stderr, "no window titled \"%s\"\n", title);
        return 1;
    }
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: x11_window wait TITLE SECONDS | close TITLE\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int rc = 2;
    if (strcmp(argv[1], "wait") == 0 && argc == 4)
        rc = wait_for(d, argv[2], atof(argv[3]));
    else if (strcmp(argv[1], "close") == 0)
        rc = close_window(d, argv[2]);
    XCloseDisplay(d);
    return rc;
}
