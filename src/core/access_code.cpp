// The kiosk access-code prompt.
#include "core/planner.h"

namespace core {

bool Planner::accessCodeGiven() {
    if (!flagKIOSK)
        return true;
    const std::optional<QString> answer = ui.input(QStringLiteral("Passwort eingeben"), QStringLiteral("Passwort"), {});
    // Cancelling the prompt gives no answer and refuses access; the code is compared without
    // regard to case.
    return answer && answer->toUpper() == kioskCode.toUpper();
}

} // namespace core
