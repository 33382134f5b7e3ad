// Channel body codec, encode then decode: the first 128 bytes are the key alphabet, the next
// byte chooses line breaks, the rest is the payload. Any payload comes back from its framed
// text; a payload that is JSON comes back from the full gzip body.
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
    if (size < alphabetBytes + 2)
        return 0;
    const QString alphabet = Fuzz::utf16(data, alphabetBytes);
    const bool lineBreaks = data[alphabetBytes] & 1;
    const QByteArray payload = Fuzz::bytes(data + alphabetBytes + 1, size - alphabetBytes - 1);

    const QByteArray text = DecodeGzipBase64::scrambledText(payload, alphabet, lineBreaks);
    const auto back = DecodeGzipBase64::unscrambledJSON(text, alphabet);
    Fuzz::check(back && *back == payload, "framed text does not give the payload back", text.left(200));

    const auto value = Json::parse(payload);
    if (!value)
        return 0;
    const QByteArray json = Json::compact(*value);
    const auto body = DecodeGzipBase64::codingJSONBytes(json, alphabet, lineBreaks);
    Fuzz::check(body.has_value(), "no body for a JSON payload", json);
    const auto decoded = DecodeGzipBase64::decodingJSON(*body, alphabet);
    Fuzz::check(decoded && Json::compact(*decoded) == json, "body does not decode to its JSON", json);
    return 0;
}
