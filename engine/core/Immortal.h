#pragma once

namespace engine {

/// The process-wide T: made on first use and never destroyed, so that nothing depends on the order in which statics
/// are torn down. Every singleton's accessor is built on this.
template <class T>
T& immortal() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace engine
