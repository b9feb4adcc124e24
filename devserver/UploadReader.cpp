/*
 * Streams a multipart body through httplib's content reader. The reader calls the first callback
 * at the start of each part and the second with that part's bytes. The first callback sorts each
 * part into text, kept in m_fields, or the picture, sent to m_file. The second enforces the byte
 * limits. Setting refusal in either callback makes it return false, which ends the read, and that
 * outcome is returned.
 */
#include "UploadReader.h"

#include "BodyReader.h"
#include "HttpServer.h"

UploadReader::Outcome UploadReader::read(const httplib::Request &req, const httplib::ContentReader &reader,
                                         const Check &beforePicture)
{
    if (!req.is_multipart_form_data())
        return Outcome::NotMultipart;
    if (req.has_header("Content-Encoding"))
        return Outcome::Compressed;
    // This refuses early on the declared length only. The running count in the data callback still
    // bounds a body that declares less or nothing.
    if (BodyReader::declaresMoreThan(req, maxUpload))
        return Outcome::TooLarge;
    Outcome refusal = Outcome::Complete;
    bool inPicture = false;
    size_t parts = 0;
    size_t text = 0;
    size_t received = 0;
    const bool complete = reader(
        [&](const httplib::MultipartFormData &part) {
            HttpServer::bodyTaken();
            // This is recomputed for every part, so the data callbacks that follow know where the
            // bytes go. A "file" part with an empty filename counts as text.
            inPicture = part.name == "file" && !part.filename.empty();
            if (++parts > maxParts)
                refusal = Outcome::TooManyParts;
            else if (!inPicture)
                m_fields.emplace_back(part.name, std::string());
            else if (!isUtf8(m_fields))
                refusal = Outcome::NotUtf8;
            else if (!beforePicture(m_fields))
                refusal = Outcome::Refused;
            else if (!m_file.begin())
                refusal = Outcome::DiskFailed;
            return refusal == Outcome::Complete;
        },
        [&](const char *data, size_t length) {
            HttpServer::bodyTaken();
            // received counts the bytes of every part against maxUpload, while text counts only
            // the bytes of text parts against maxText.
            received += length;
            if (received > maxUpload)
                refusal = Outcome::TooLarge;
            else if (inPicture && !m_file.write(data, length))
                refusal = Outcome::DiskFailed;
            else if (!inPicture && (text += length) > maxText)
                refusal = Outcome::PartTooLarge;
            else if (!inPicture)
                m_fields.back().second.append(data, length);
            return refusal == Outcome::Complete;
        });
    if (refusal != Outcome::Complete)
        return refusal;
    if (HttpServer::readAheadSpent())
        return Outcome::PartTooLarge;
    if (!complete)
        return Outcome::CutShort;
    // Text parts that come after the picture, or any part in an upload without one, are checked
    // for UTF-8 only here.
    return isUtf8(m_fields) ? Outcome::Complete : Outcome::NotUtf8;
}

bool UploadReader::isUtf8(const FormFields &fields)
{
    for (const auto &[name, value] : fields) {
        if (!FormDecoder::isUtf8(name) || !FormDecoder::isUtf8(value))
            return false;
    }
    return true;
}
