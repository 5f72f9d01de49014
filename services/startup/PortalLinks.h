#pragma once
// What the portal screens reach outside the interface layer: the ranking through the games
// service, and the boss keys the portal battle and the result screen bring up to date.

namespace bw {

/// Links the built portal stage screens, the portal battle and the result screen (each link
/// only when its parts exist).
void LinkPortalScreens();

}  // namespace bw
