#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <optional>
#include <string>

#include "platform/ui/Environment.h"
#include "platform/ui/Style.h"

class QImage;

namespace corvane::platform::qt {

/// Creates the Qt application on first use (offscreen when no display is reachable); from then
/// on Qt's own messages are written to the log.
void ensureQtApplication();

/// Delivers the events Qt has posted for later, as its event loop does between two pieces of
/// work. The simulated session runs no Qt event loop: without this, the events every new
/// widget posts wait for the whole run, and each later post that Qt may merge with a waiting
/// one, and each widget's deletion, searches all of them. Offscreen, where nothing is painted,
/// the update requests are dropped instead.
void deliverPostedEvents();

/// The colour a named or fixed colour shows in the light appearance.
QColor toQColor(const ui::Color& color);
/// The text colour of the environment (its foreground, or the primary label colour).
QColor foregroundColor(const ui::EnvironmentValues& env);
/// The font of the environment, one point to one pixel.
QFont toQFont(const ui::Font& font, std::optional<ui::Font::Weight> weightOverride = std::nullopt);
inline QFont environmentFont(const ui::EnvironmentValues& env) {
    return toQFont(env.font, env.fontWeight);
}

/// The picture encoded as a PNG file's bytes; none when it cannot be encoded.
std::optional<std::string> pngBytes(const QImage& image);

/// The window background of the light appearance.
QColor windowBackgroundColor();

}  // namespace corvane::platform::qt
