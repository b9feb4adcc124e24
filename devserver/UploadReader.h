#pragma once
// The parts of an upload as they arrive, within bounds: at most 32 parts, the text parts held
// in memory (1 MB together, UTF-8 names and values), the picture (the part "file" with a file
// name) written to disk as it arrives, and all parts together 10 MB. The picture is written only
// once the text parts before it have passed the check given (the sign): an upload nobody may
// make leaves nothing on disk. A compressed upload is refused: what it would inflate to is read
// before any bound could see it.

#include "FormDecoder.h"
#include "IncomingFile.h"

#include <httplib.h>

#include <functional>

class UploadReader
{
public:
    enum class Outcome {
        Complete,
        NotMultipart,
        Compressed,
        TooLarge, // over 10 MB in all
        PartTooLarge, // text parts over 1 MB, or a part's headers running on
        TooManyParts,
        NotUtf8,
        Refused, // the check before the picture said no
        CutShort,
        DiskFailed,
    };
    using Check = std::function<bool(const FormFields &fieldsSoFar)>;

    static constexpr size_t maxUpload = 10 << 20;
    static constexpr size_t maxText = 1 << 20;
    static constexpr size_t maxParts = 32;

    explicit UploadReader(IncomingFile &file) : m_file(file) {}

    Outcome read(const httplib::Request &req, const httplib::ContentReader &reader, const Check &beforePicture);
    const FormFields &fields() const { return m_fields; }

private:
    static bool isUtf8(const FormFields &fields);

    IncomingFile &m_file;
    FormFields m_fields;
};
