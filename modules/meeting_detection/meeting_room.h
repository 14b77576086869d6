// The meeting room a browser tab's address names on its platform: what
// tells one meeting of the platform from another, whatever else the page
// writes into its address while the meeting goes on (Zoom's web client
// moves from /wc/join/<id> to /wc/<id>/start, Meet adds ?authuser=0).
#pragma once

#include <optional>
#include <string>

namespace meeting_detection {

struct MeetingRoom {
  // The platform's meeting id, lower case; empty where its addresses carry
  // none (a FaceTime link is told apart by its tab alone).
  std::string id;
  // A name that leads to a room rather than the room itself (a Zoom
  // personal link, a Meet nickname): the page moves on to the room's own
  // address in the same tab.
  bool alias = false;

  bool operator==(const MeetingRoom&) const = default;
};

// The room of an address of this platform (an id of meeting_platforms);
// nullopt when the address is none of the platform's meeting addresses.
std::optional<MeetingRoom> meeting_room(const std::string& platform, const std::string& url);

}  // namespace meeting_detection
