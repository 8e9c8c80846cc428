/*
 * Runs the life of one advert: a countdown fed by Advance, a single report when it reaches zero,
 * and a single report when it closes. Present registers the advert as the one on screen and hands
 * ownership to its overlay; Close clears that registration before calling back.
 */
#include "host/services/DesktopAdvert.h"

#include <algorithm>

#include "host/runtime/Host.h"
#include "host/services/AdvertOverlay.h"

namespace grove {
namespace {
// Owned by its overlay; this only says which advert is up.
std::weak_ptr<DesktopAdvert> showing;
}  // namespace

DesktopAdvert::DesktopAdvert(Kind kind, std::string source, double seconds, Handlers handlers)
    : kind_(kind), source_(std::move(source)), seconds_left_(std::max(0.0, seconds)), handlers_(std::move(handlers)) {}

void DesktopAdvert::Advance(double seconds) {
    if (!open_ || played_to_end_) return;
    // Clamped at zero, so a 0.016 s frame with 0.01 s left ends the countdown exactly.
    seconds_left_ = std::max(0.0, seconds_left_ - seconds);
    if (seconds_left_ > 0) return;
    // Set before the handler runs, so the end is reported once even if the handler advances the
    // advert again.
    played_to_end_ = true;
    if (handlers_.playedToEnd) handlers_.playedToEnd();
}

void DesktopAdvert::PlayToEnd() { Advance(seconds_left_); }

void DesktopAdvert::Close() {
    if (!open_) return;
    open_ = false;
    // Cleared before the closed handler, which can therefore present another advert.
    if (showing.lock().get() == this) showing.reset();
    if (handlers_.closed) handlers_.closed(played_to_end_);
}

DesktopAdvert* DesktopAdvert::Showing() {
    DesktopAdvert* advert = showing.lock().get();
    return advert && advert->open_ ? advert : nullptr;
}

bool DesktopAdvert::Present(std::shared_ptr<DesktopAdvert> advert) {
    Host* host = Host::Current();
    if (!host || Showing()) return false;
    // Must precede the next line, which moves the pointer away.
    showing = advert;
    AdvertOverlay::Create(host->scene(), std::move(advert));
    return true;
}

}  // namespace grove
