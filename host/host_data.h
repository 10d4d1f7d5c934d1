// What a host object keeps beyond its header: a picture's pixels, a graphics object's pen and
// surface, an exception's message. The object's record owns it and lets it go when the object
// dies, outside the host's lock, so that it may give back references of its own.
#pragma once

namespace host {

struct HostData {
  virtual ~HostData() = default;
};

} // namespace host
