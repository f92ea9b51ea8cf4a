// Input # list reading and Val: fields read as text, as numbers and as lines in the order the
// input's first bytes choose, and Val of the whole input.
#include "fuzz_support.h"

#include "platform/vb_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QString text = fuzz::text(data, size);
    vb::Val(text);
    vb::InputReader in(text);
    for (size_t i = 0; !in.atEnd() && i < 100000; ++i) {
        switch (size ? data[i % size] % 3 : 0) {
        case 0:
            in.readText();
            break;
        case 1:
            vb::Val(in.readText());
            in.readNumber();
            break;
        default:
            in.readLine();
        }
    }
    return 0;
}
