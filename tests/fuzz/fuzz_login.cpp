// The forum's answer to a login.
#include "FuzzInput.h"

#include "LoginAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TLoginAnswer answer = TLoginAnswer::Parse(FuzzText(data, size));
    // A success must carry a positive user id, and only a refusal or an Ignore answer may carry a
    // message.
    FUZZ_CHECK(answer.kind != TLoginAnswer::Kind::Success || answer.userId > 0);
    FUZZ_CHECK(answer.kind == TLoginAnswer::Kind::Refused || answer.message.isEmpty() ||
               answer.kind == TLoginAnswer::Kind::Ignore);
    return 0;
}
