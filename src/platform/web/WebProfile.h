#pragma once

#include <QString>

class QWebEngineProfile;
class QWebEnginePage;

// The application's one web profile, used by every page of every WebView, as a phone's web
// view keeps one store: local storage, IndexedDB and persistent cookies outlive the run (under
// the user's data folder for the bundle identifier, a folder for the user only), the HTTP cache
// lies under the cache folder, session cookies end with the run.
//
// Made on first use, after the application object. It goes as the application object goes,
// once every page made on it is gone (the engine writes its stores out as a profile goes, and
// warns of a page that outlives it).
namespace WebProfile {

QWebEngineProfile *shared();
// A page made on the shared profile: the profile stays until it is gone.
void adopt(QWebEnginePage *page);

// The profile's name and folders.
QString storageName();
QString dataPath();
QString cachePath();

} // namespace WebProfile
