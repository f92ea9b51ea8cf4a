#pragma once
// The help clips that the cart plays before its commands act: a fan line leaving the cart for
// the workbench, a fan line deleted from the cart, the bench fan going into the cart and the
// bench fan discarded. The program plays them from the help
// folder under the names the cart asks for ("...Q.avi"); their content is an animated GIF,
// which is what the animation window plays. Each lasts about two seconds, well within the
// window's three-second limit.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace demodata {

inline constexpr const char* kCartToBenchClip = "Cart to BenchQ.avi";
inline constexpr const char* kDeleteFromCartClip = "Delete from cartQ.avi";
inline constexpr const char* kBenchToCartClip = "Bench to cartQ.avi";
inline constexpr const char* kDeleteFromBenchClip = "Delete from BenchQ.avi";

// Every text the clips draw: the window's own words only (column heads, "Cart", "Workbench", the
// bench tree's branches, the commands), never the fans, quantities or fan count of a cart, since
// the clips play over the user's own.
QStringList HelpAnimationTexts();

// The clip file names, as the cart opens them in the help folder.
QStringList HelpAnimationFileNames();

// Writes the clips into `helpFolder` (made when missing); throws std::runtime_error on a failed
// write.
void WriteHelpAnimations(const QString& helpFolder);

} // namespace demodata
