#pragma once
// Holds back the signals that end a program while a few file steps must run
// to their end: a Save must not leave its plain-text twin behind, nor the
// reporter half a report.

/// While one lives, SIGINT, SIGQUIT, SIGTERM and SIGHUP wait and are
/// delivered, with their earlier action, when it ends; SIGXFSZ is ignored, so
/// a write past the file size limit fails like a full disk instead of ending
/// the program. One at a time; it is meant for a few milliseconds.
class termination_deferred {
public:
    termination_deferred();
    ~termination_deferred();
    termination_deferred(const termination_deferred&) = delete;
    termination_deferred& operator=(const termination_deferred&) = delete;
};
