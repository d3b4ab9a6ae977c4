#include "services/RequestWrapper.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "services/TokenMask.h"
#include "shared/JsonDictionaryConverter.h"

using namespace engine;

namespace {

constexpr std::size_t kMaxCachedReplies = 512;
constexpr std::size_t kMaxLoggedLength = 1024;

/// The text with its control characters written out, so that a reply cannot break or forge a line of the log, cut to
/// kMaxLoggedLength.
std::string EscapedForTheLog(std::string_view text) {
    constexpr char kDelete = '\x7f';
    std::string line;
    for (const char c : text) {
        if (line.size() >= kMaxLoggedLength) break;
        const bool isControl = static_cast<unsigned char>(c) < ' ' || c == kDelete;
        if (!isControl) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            line += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        }
    }
    return line.substr(0, kMaxLoggedLength);
}

Dictionary* DictionaryFrom(const std::string& reply) {
    try {
        return JsonDictionaryConverter::sharedConverter()->dictionaryFrom(reply.c_str());
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void RequestWrapper::sendRequest(const std::string& url, const ReplyCallback& callback, bool useCache, HttpMethod type,
                                 const std::string& body, bool deflate, std::size_t mostBytes) {
    const RefPtr<RequestWrapper> wrapper = create();
    wrapper->GetRequest().mostBytes = mostBytes;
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
    } else if (GetCached() && cached.contains(m_oRequest.url)) {
        onCompleteRequest(cached.at(m_oRequest.url), false);
    } else {
        m_oRequest.keepsToItsOrigin = CarriesAccessToken();
        HttpClient::instance().send(m_oRequest, [self = RefPtr(this)](const HttpResponse& response) {
            self->onHttpRequestCompleted(response);
        });
    }
}

void RequestWrapper::onHttpRequestCompleted(const HttpResponse& response) {
    if (response.arrived()) {
        onCompleteRequest(response.body, !response.succeeded());
    } else {
        Fail(response.error);
    }
}

void RequestWrapper::onCompleteRequest(const std::string& reply, bool wasRefused) {
    if (GetCached() && cached.size() < kMaxCachedReplies) cached.try_emplace(m_oRequest.url, reply);
    log("Received Http: {}", ForTheLog(reply));
    if (m_fnCallback) m_fnCallback(reply, wasRefused || reply.find("error") != std::string::npos);
}

void RequestWrapper::Fail(const std::string& reason) {
    logWarning("Http request failed: {}", ForTheLog(reason));
    if (m_fnCallback) m_fnCallback("", true);
}

bool RequestWrapper::CarriesAccessToken() const {
    return MentionsAccessToken(m_oRequest.url) || MentionsAccessToken(m_oRequest.body) ||
           std::ranges::any_of(m_oRequest.headers, MentionsAccessToken);
}

std::string RequestWrapper::ForTheLog(const std::string& text) const {
    // A zero byte ends the line, which keeps pictures out of the log. The cut comes last, or it could leave half a
    // token that the mask no longer knows.
    const std::string line = text.substr(0, text.find('\0'));
    return EscapedForTheLog(MaskAccessTokens(line, m_oRequest.url + '&' + m_oRequest.body));
}
