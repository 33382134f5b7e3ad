#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// What a scene sees while it puts its screen up: the orientation, and a way to wait for
// content that arrives later (a web page, a reply from the sandbox) before the picture.
class GalleryStage
{
public:
    GalleryStage(bool landscape, QSize windowSize) : m_landscape(landscape), m_windowSize(windowSize) {}
    bool landscape() const { return m_landscape; }
    // The window the scene shows in, turned for the orientation.
    QSize windowSize() const { return m_windowSize; }
    // Runs the event loop until ready() holds or timeoutMs pass; answers ready().
    bool waitFor(const std::function<bool()> &ready, int timeoutMs = 5000);
    // Lets queued work, layout and painting run.
    void settle(int ms = 150);

private:
    bool m_landscape;
    QSize m_windowSize;
};

struct GalleryScene {
    QString group;
    QString name;
    QString title;
    std::function<void(GalleryStage &)> show;
};

namespace Gallery {
std::vector<GalleryScene> &scenes();
struct Add {
    Add(GalleryScene scene) { scenes().push_back(std::move(scene)); }
};
} // namespace Gallery

// Declares a scene: GALLERY_SCENE(group, name, "title") { ...put the screen up... }
#define GALLERY_SCENE(group, name, title)                                                              \
    static void gallery_##group##_##name(GalleryStage &stage);                                         \
    static const Gallery::Add gallery_add_##group##_##name{                                            \
        GalleryScene{QStringLiteral(#group), QStringLiteral(#name), QStringLiteral(title), gallery_##group##_##name}}; \
    static void gallery_##group##_##name([[maybe_unused]] GalleryStage &stage)
