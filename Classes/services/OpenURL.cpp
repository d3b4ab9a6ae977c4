/*
 * Passes rating requests to AdmobHelper and store links to a Java activity method.
 */
#include "services/OpenURL.h"

#include "services/AdmobHelper.h"
#include "services/JavaMethods.h"

void OpenURL::OpenGameURL() {
    AdmobHelper::getInstance()->rateUsClicked();
}

void OpenURL::OpenMarket(const std::string& link) {
    engine::callJava(java::activity::kOpenMarket, {link});
}
