#pragma once

class CGARAGIONADlg;

// The start of the main window (CGARAGIONADlg::OnInitDialog), in this order:
// the window icon; the window and its controls laid out for the screen; the
// button images and their tooltips; the register filled from the exchange
// file when the data file is missing; the register loaded (an error is
// reported and the start goes on with what was read) and the vehicle list
// filled; the settings file read, or written with the defaults when missing;
// the list font built without its effects and applied; the entry-list widths
// left at 0 set to a quarter of the vehicle list; no vehicle chosen, the
// category Bollo; the entry list's columns and rows; the deadline summary.
// It sets the window's own state, whose parts it names as the window does.
class WindowStartup {
public:
    explicit WindowStartup(CGARAGIONADlg& window);

    // Runs inside the window's handler guard; returns after a reported error too.
    void Run();

private:
    void ShowButtonImages();
    void ReadSettingsFile();

    CGARAGIONADlg& m_window;
};
