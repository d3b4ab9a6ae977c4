#include "services/SharedMethods.h"

#include <sstream>
#include <string_view>

int SharedMethods::SToI(const char* text) {
    int value = 0;
    if (text) std::istringstream(text) >> value;
    return value;
}

bool SharedMethods::SToBool(const char* text) {
    return text && std::string_view(text) == "true";
}
