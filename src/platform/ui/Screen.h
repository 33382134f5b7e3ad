#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The status-bar orientation, numbered as the system numbers it.
enum class InterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

// Orientation masks, as the application reports what it supports.
namespace InterfaceOrientationMask {
constexpr int Portrait = 1 << 1;
constexpr int PortraitUpsideDown = 1 << 2;
constexpr int LandscapeRight = 1 << 3;
constexpr int LandscapeLeft = 1 << 4;
constexpr int Landscape = LandscapeLeft | LandscapeRight;
constexpr int All = Portrait | PortraitUpsideDown | Landscape;
constexpr int AllButUpsideDown = Portrait | Landscape;
} // namespace InterfaceOrientationMask

// The main screen: the application's top-level widget. Every window is a full-size layer
// inside it; the orientation is landscape while the screen is wider than high.
class Screen
{
public:
    static Screen &main();

    // (0, 0, width, height) of the top-level widget.
    QRect bounds() const;
    InterfaceOrientation orientation() const;
    bool isLandscape() const;

    // The top-level widget, made on first use (hidden until shown).
    QWidget *widget();
    void setSize(const QSize &size);
    // The size the main window opens at on a desktop whose free area (the screen less its
    // panels) is available: DefaultSize when it fits, else the largest size of its proportions
    // that does.
    static QSize openingSize(const QRect &available);
    // Where the window opens, its frame (the window manager's title bar and borders) included:
    // the frame centred in the free area, the window inside it at its opening size.
    static QRect openingGeometry(const QRect &available, const QMargins &frame = {});
    // Sizes the top-level widget for the desktop it is about to show on and centres it in the
    // free area there. A window manager frames the window only once it is shown: if that frame
    // then sticks out of the free area, the window is made smaller and placed again, once.
    // The size and place the window had when the last run ended come first, made to fit the
    // free area of the desktop it opens on (kept in the user defaults under KeptGeometryKey).
    void fitAvailableArea();
    // A kept window geometry inside the free area: no larger, and moved in where it sticks out.
    static QRect keptGeometryInside(const QRect &kept, const QRect &available, const QMargins &frame = {});
    static inline const QString KeptGeometryKey = QStringLiteral("h5host_windowGeometry");

    // Deletes every window and all it holds, at the end of a run: before the application
    // object goes, so no view outlives what it was built on (a web page its engine's profile).
    void closeWindows();

    // Test hook: back to the default size with no windows left.
    static void resetForTesting();

    static constexpr QSize DefaultSize{1334, 750};

private:
    Screen() = default;
    QWidget *m_widget = nullptr;
};
