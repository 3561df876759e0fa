/*
 * Downloads an archive into memory and unpacks it from there, with a component that lives for one
 * job. DidStart starts Fetch, Fetch hands the body to the worker, and FrameStep brings the result
 * back to OnUnzipped. A failed download and a finished task both end in Complete.
 */
#include "update/zip/unzip_helper.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "engine/io/web_request.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "update/update_defines.h"
#include "update/zip/uncompress.h"

namespace UpdateSystem {

REGISTER_CLASS(UnZipHelper, engine::Component);

engine::Handle<UnZipHelper> UnZipHelper::Create(const std::string& url, std::string folder) {
    const auto node = engine::Node::Create("UnZipHelper@" + url);
    const auto helper = node->AddComponent<UnZipHelper>();
    // Must come before DidStart, which reads the URL that Init stores.
    helper->Init(url, std::move(folder), node);
    return helper;
}

bool UnZipHelper::UnZipFile(const std::string& path, const std::string& folder) {
    // No stop token is given, so this returns only when the archive is unpacked or has failed.
    return Uncompress(true).UnZip(path, folder, std::nullopt);
}

void UnZipHelper::Init(std::string url, std::string folder, engine::Handle<engine::Node> self) {
    m_srcZip = std::move(url);
    m_outPath = std::move(folder);
    m_self = self;
}

void UnZipHelper::DidStart() {
    if (!m_srcZip.empty()) {
        StartRoutine(Fetch());
    }
}

void UnZipHelper::FrameStep() {
    m_unzipper.OnUpdate();
}

engine::Routine UnZipHelper::Fetch() {
    engine::RequestOptions options;
    options.url = m_srcZip;
    options.max_body_bytes = UpdateDefines::LongestAnswerFor(std::nullopt);
    const auto request = engine::WebRequest::Send(std::move(options));
    co_await request;
    if (engine::OptionalText error; !UpdateDefines::IsWebRequestFinishOK(*request, error)) {
        engine::LogError("Unzip Error{0}", error);
        Complete(UNZIPSTATE::eCompleteLoadError);
        co_return;
    }
    // The body is what gets unpacked; the URL stands in as the archive's name in the progress
    // events. The digest is left at none, which skips the check.
    m_unzipper.SendTask({.zipFileName = m_srcZip,
                         .zipfileContent = request->TakeBody(),
                         .destFoldName = m_outPath,
                         .finishCallback = {this, &UnZipHelper::OnUnzipped}});
}

void UnZipHelper::OnUnzipped(CommonStateCode code, const engine::OptionalText& /*error*/) {
    Complete(code == CommonStateCode::eOK ? UNZIPSTATE::eCompleteOK : UNZIPSTATE::eCompleteUnZipError);
}

void UnZipHelper::Complete(UNZIPSTATE state) {
    // Sent before the node goes, because destroying it ends the worker through WillDestroy.
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::UNZIP_COMPLETE, {state, m_srcZip});
    engine::Destroy(m_self);
}

}  // namespace UpdateSystem
