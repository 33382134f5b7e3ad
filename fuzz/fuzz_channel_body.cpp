// The channel reply decoder after inflation: the first 128 bytes are the key alphabet
// (64 UTF-16 code units, little-endian), the rest is the framed text ("x1_2_3y").
#include "DecodeGzipBase64.h"
#include "FuzzSupport.h"
#include "Json.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t alphabetBytes = 2 * DecodeGzipBase64::kAlphabetSize;
    if (size < alphabetBytes)
        return 0;
    const QString alphabet = Fuzz::utf16(data, alphabetBytes);
    const QByteArray text = Fuzz::bytes(data + alphabetBytes, size - alphabetBytes);
    const auto json = DecodeGzipBase64::unscrambledJSON(text, alphabet);
    if (json) {
        // Every element yields at most one Base64 character, three of which make two bytes or less.
        Fuzz::check(json->size() <= (text.count('_') + 1) * 3 / 4 + 1, "decoded more bytes than elements allow");
        Json::parse(*json);
    }
    return 0;
}
