#include "services/RequestWrapper.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"
#include "services/TokenMask.h"
#include "shared/JsonDictionaryConverter.h"

using namespace engine;

namespace {

constexpr std::size_t kMaxLoggedLength = 1024;

/// What of a reply the log may quote. A zero byte ends it, which keeps the bytes of files out of the log.
std::string_view QuotedPart(std::string_view reply) {
    return reply.substr(0, reply.find('\0'));
}

/// A picture's format and size, in place of its bytes; nothing for a reply that is none.
std::optional<std::string> DescribePicture(std::string_view reply) {
    const std::optional<PictureFormat> format = PictureDecoder::formatOf(reply);
    if (!format) return std::nullopt;
    const std::optional<PictureHeader> header = PictureDecoder(reply).readHeader();
    if (!header)
        return fmt::format("{} bytes that start as a {} picture, whose header is malformed", reply.size(),
                           nameOf(*format));
    return fmt::format("a {} picture of {} x {} pixels in {} bytes", nameOf(*format), header->width, header->height,
                       reply.size());
}

Dictionary* DictionaryFrom(const std::string& reply) {
    try {
        return JsonDictionaryConverter::sharedConverter()->dictionaryFrom(reply.c_str());
    } catch (const std::exception& error) {
        logWarning("A reply of {} bytes is refused: {}", reply.size(), error.what());
        return nullptr;
    }
}

}  // namespace

void RequestWrapper::sendRequest(const std::string& url, const ReplyCallback& callback, bool useCache, HttpMethod type,
                                 const std::string& body, bool deflate, std::size_t mostBytes,
                                 const std::function<void()>& onTooLong) {
    Send(url, callback, useCache, type, body, deflate, mostBytes, onTooLong, ReplyKind::Text);
}

void RequestWrapper::sendRequestForFile(const std::string& url, const ReplyCallback& callback, std::size_t mostBytes,
                                        const std::function<void()>& onTooLong) {
    Send(url, callback, false, HttpMethod::Get, {}, false, mostBytes, onTooLong, ReplyKind::File);
}

void RequestWrapper::Send(const std::string& url, const ReplyCallback& callback, bool useCache, HttpMethod type,
                          const std::string& body, bool deflate, std::size_t mostBytes,
                          const std::function<void()>& onTooLong, ReplyKind kind) {
    const RefPtr<RequestWrapper> wrapper = create();
    wrapper->m_eReplyKind = kind;
    wrapper->GetRequest().mostBytes = mostBytes;
    wrapper->m_fnTooLong = onTooLong;
    wrapper->setUrl(url);
    wrapper->setRequestType(type);
    wrapper->SetCallback(callback);
    wrapper->SetCached(useCache);
    wrapper->setRequestData(body);
    if (deflate && !body.empty()) wrapper->GetRequest().headers.push_back("Content-Encoding: deflate");
    wrapper->send();
    if (!url.empty()) log("Send Http: {}", wrapper->ForTheLog(url));
}

void RequestWrapper::sendRequestHandleJson(const std::string& url, const DictionaryCallback& callback, bool useCache,
                                           HttpMethod type, const std::string& body, bool deflate) {
    const auto convert = [callback](const std::string& reply, bool) {
        Dictionary* dictionary = DictionaryFrom(reply);
        callback(dictionary, !dictionary || dictionary->get("error"));
    };
    sendRequest(url, convert, useCache, type, body, deflate);
}

void RequestWrapper::send() {
    if (m_oRequest.url.empty()) {
        Fail("it has no address");
    } else if (const std::string* kept = GetCached() ? cached.find(m_oRequest.url) : nullptr) {
        // A copy, since the callback may send a request that lets go of it.
        onCompleteRequest(std::string(*kept), false);
    } else {
        m_oRequest.keepsToItsOrigin = CarriesAccessToken();
        if (m_oRequest.keepsToItsOrigin) m_sentToken = HoldSentToken(m_oRequest.url + '&' + m_oRequest.body);
        HttpClient::instance().send(m_oRequest, [self = RefPtr(this)](const HttpResponse& response) {
            self->onHttpRequestCompleted(response);
        });
    }
}

void RequestWrapper::onHttpRequestCompleted(const HttpResponse& response) {
    if (response.arrived()) {
        onCompleteRequest(response.body, !response.succeeded());
    } else {
        if (response.isTooLong && m_fnTooLong) m_fnTooLong();
        Fail(response.error);
    }
}

void RequestWrapper::onCompleteRequest(const std::string& reply, bool wasRefused) {
    if (GetCached()) cached.keep(m_oRequest.url, reply);
    const std::optional<std::string> picture = DescribePicture(reply);
    log("Received Http: {}", picture ? *picture : ForTheLog(reply));
    // A file's bytes may hold the word, as a picture's text or comment may, with nothing amiss.
    const bool namesAnError = m_eReplyKind == ReplyKind::Text && reply.find("error") != std::string::npos;
    if (m_fnCallback) m_fnCallback(reply, wasRefused || namesAnError);
}

void RequestWrapper::Fail(const std::string& reason) {
    logWarning("Http request failed: {}", ForTheLog(reason));
    if (m_fnCallback) m_fnCallback("", true);
}

bool RequestWrapper::CarriesAccessToken() const {
    return MentionsAccessToken(m_oRequest.url) || MentionsAccessToken(m_oRequest.body) ||
           std::ranges::any_of(m_oRequest.headers, MentionsAccessToken);
}

std::string RequestWrapper::ForTheLog(std::string_view text) const {
    // The mask stops where the line will, but finishes the secret it is in there, so that the cut leaves no part of
    // one showing.
    return MaskedForLog(QuotedPart(text), kMaxLoggedLength, m_oRequest.url + '&' + m_oRequest.body);
}
