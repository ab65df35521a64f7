#include "services/ControllerServer.h"

#include <cctype>

#include "engine/curl_library.h"
#include "engine/format.h"
#include "engine/image_decode_worker.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scope_guard.h"
#include "engine/sdl_image_library.h"
#include "engine/settings.h"
#include "engine/shared_library.h"
#include "engine/world.h"
#include "services/AGAssetsStorage.h"
#include "services/AppListDocument.h"
#include "services/DataManager.h"
#include "services/MGAssetsStorage.h"
#include "services/NAVAssetsStorage.h"

eng::Ref<ControllerServer> ControllerServer::Instance;

namespace {

using namespace std::chrono_literals;

// Every wait below is a named awaiter: g++ 12 destroys a braced temporary in a co_await expression twice,
// which frees the condition's captures twice.

// Counts a routine in for as long as it holds the guard: a routine stopped half-way still counts itself out.
class CountedIn {
 public:
  explicit CountedIn(int& count) : count_(&count) { ++*count_; }
  ~CountedIn() { release(); }
  CountedIn(const CountedIn&) = delete;
  CountedIn& operator=(const CountedIn&) = delete;
  void release() {
    if (count_) --*count_;
    count_ = nullptr;
  }

 private:
  int* count_;
};

std::string joinUrl(const std::string& base, const std::string& path) {
  if (base.empty()) return {};
  return base.back() == '/' ? base + path : base + "/" + path;
}

// "http://host:port" of "http://host:port/some/path".
std::string origin(const std::string& base) {
  size_t scheme = base.find("://");
  size_t path = scheme == std::string::npos ? std::string::npos : base.find('/', scheme + 3);
  return path == std::string::npos ? base : base.substr(0, path);
}

bool hasScheme(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// Addresses in log lines: no query (it may carry tokens), no control characters, not endless.
std::string printable(const std::string& url) {
  std::string out = url.substr(0, std::min(url.find_first_of("?#"), size_t(200)));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  return out;
}

template <class Storage>
void createRecords(int count) {
  if (Storage* storage = Storage::Instance.get()) storage->CreateArrayStructItems(count);
}

}  // namespace

ControllerServer::ControllerServer() : m_pDecoder(std::make_unique<eng::ImageDecodeWorker>()) {
  m_strBaseUrl = eng::settings().string("server_base_url");
  strUrlVersion = joinUrl(m_strBaseUrl, "GetVersion.php");
  strUrlDataListApp = joinUrl(m_strBaseUrl, "GetListApp.php");
  m_documentRequest.connectTimeout = 5s;
  m_documentRequest.totalTimeout = 10s;
  m_pictureRequest.connectTimeout = 5s;
  m_pictureRequest.totalTimeout = 15s;
}

ControllerServer::~ControllerServer() = default;

void ControllerServer::awake() { eng::keepFirstInstance(*this, Instance); }

void ControllerServer::start() { startRoutine(IERequestListApp(), "IERequestListApp"); }

eng::Routine ControllerServer::IERequestListApp() {
  // The first frame is shown before anything is written, or loaded for the network.
  co_await eng::NextFrame{};
  if (eng::prefs().getString(DataManager::KEY_FIRST_TIME, "Yes") == "Yes") {
    eng::Prefs::Group seeded(eng::prefs());  // one sync to the disk for the three
    eng::prefs().setString(DataManager::KEY_FIRST_TIME, "No");
    DataManager::SaveDefaultDataListApp();
  }
  if (strUrlVersion.empty()) {
    eng::Log::info("Cross-promotion: no server is set; the cached list is used");
    UseCachedList();
    co_return;
  }
  m_pPreload = std::make_unique<eng::LibraryPreload>(
      std::vector<std::string>{eng::kCurlLibraryFile, eng::kSdlImageLibraryFile});
  eng::WaitUntil loaded{[self = eng::Ref<ControllerServer>(this)] { return !self || self->m_pPreload->done(); }};
  co_await loaded;
  eng::HttpRequest version = eng::http().get(strUrlVersion, m_documentRequest);
  eng::WaitUntil versionAnswered{[version] { return version.done(); }, true};
  co_await versionAnswered;
  std::optional<float> serverVer = version.result().ok() ? applist::parseVersion(version.result().body) : std::nullopt;
  if (!serverVer || !DataManager::CompareVersionApp(*serverVer)) {
    UseCachedList();
    co_return;
  }
  eng::HttpRequest list = eng::http().get(strUrlDataListApp, m_documentRequest);
  eng::WaitUntil listAnswered{[list] { return list.done(); }, true};
  co_await listAnswered;
  if (!list.result().ok()) {
    eng::Log::warning("Error when request data from server!");
    UseCachedList();
    co_return;
  }
  std::string why;
  std::optional<nlohmann::json> received = applist::parseList(list.result().body, why);
  if (!received) {
    eng::Log::warning("Cross-promotion: the server's list is refused (" + why + "); the cached list is kept");
    UseCachedList();
    co_return;
  }
  m_JsonDataAppList = std::move(*received);
  DataManager::SaveServerData2Client(*serverVer, list.result().body);
  PrepareLoadInfoListApp();
}

// A cache that is not a list (damaged, or from a build that did not check) is replaced by the built-in list.
void ControllerServer::UseCachedList() {
  std::string why;
  std::optional<nlohmann::json> cached = applist::parseList(DataManager::GetClientDataListApp(), why);
  if (!cached) {
    eng::Log::warning("Cross-promotion: the cached list is unreadable (" + why + "); the built-in list is used");
    DataManager::SaveDefaultDataListApp();
    cached = applist::parseList(DataManager::strDefaultData, why);
  }
  m_JsonDataAppList = cached ? std::move(*cached) : nlohmann::json::object({{"data", nlohmann::json::array()}});
  PrepareLoadInfoListApp();
}

void ControllerServer::PrepareLoadInfoListApp() {
  // Downloads for an earlier list would fill records that now stand for other apps.
  for (const char* name : {"IELoadAGInfo", "IELoadNAVInfo", "IELoadMGInfo"}) stopRoutine(name);
  const size_t used = applist::usedEntries(m_JsonDataAppList);
  const nlohmann::json empty = nlohmann::json::array();
  const nlohmann::json& data = used ? m_JsonDataAppList["data"] : empty;
  if (data.size() > used)
    eng::Log::warning(eng::format("Cross-promotion: the list has {} entries; the first {} are used", data.size(), used));
  const std::string own = eng::settings().string("package_id", "com.tallowind.brightmoor");
  auto promoted = [&](const nlohmann::json& entry, const char* key) {
    return applist::package(entry) != own && applist::whole(entry, key) > 0;
  };
  int nAG = 0, nNAV = 0;
  for (size_t i = 0; i < used; ++i) {
    nAG += promoted(data[i], "ads_power") ? 1 : 0;
    nNAV += promoted(data[i], "ads_native") ? 1 : 0;
  }
  createRecords<AGAssetsStorage>(nAG);
  createRecords<NAVAssetsStorage>(nNAV);
  createRecords<MGAssetsStorage>(int(used));
  m_bListPrepared = true;

  int ag = 0, nav = 0;
  for (size_t i = 0; i < used; ++i) {
    const nlohmann::json& entry = data[i];
    std::string name = applist::text(entry, "name"), pack = applist::package(entry);
    std::string screenshot = applist::text(entry, "ss_url");
    if (promoted(entry, "ads_power")) startRoutine(IELoadAGInfo(ag++, screenshot, name, pack), "IELoadAGInfo");
    if (promoted(entry, "ads_native")) startRoutine(IELoadNAVInfo(nav++, screenshot, name, pack), "IELoadNAVInfo");
    startRoutine(IELoadMGInfo(int(i), applist::text(entry, "icon_url"), name, applist::text(entry, "description"), pack),
                 "IELoadMGInfo");
  }
}

eng::Routine ControllerServer::IELoadAGInfo(int iIndex, std::string strUrlSS, std::string strNameTmp,
                                            std::string strPackTmp) {
  return IELoadInto<AGAssetsStorage>(iIndex, std::move(strUrlSS), std::move(strNameTmp), std::move(strPackTmp));
}

eng::Routine ControllerServer::IELoadNAVInfo(int iIndex, std::string strUrlSS, std::string strNameTmp,
                                             std::string strPackTmp) {
  return IELoadInto<NAVAssetsStorage>(iIndex, std::move(strUrlSS), std::move(strNameTmp), std::move(strPackTmp));
}

eng::Routine ControllerServer::IELoadMGInfo(int iIndex, std::string strUrlIcon, std::string strNameTmp,
                                            std::string strDesTmp, std::string strPackTmp) {
  return IELoadInto<MGAssetsStorage>(iIndex, std::move(strUrlIcon), std::move(strNameTmp), std::move(strDesTmp),
                                     std::move(strPackTmp));
}

// The texts are stored with the picture, once it is had or given up: a record stays empty until then.
template <class Storage, class... Texts>
eng::Routine ControllerServer::IELoadInto(int iIndex, std::string url, Texts... texts) {
  CountedIn loading(m_nPicturesLoading);  // until the record is filled
  auto picture = std::make_shared<eng::Sprite>();
  co_await IEDownloadPicture(std::move(url), picture);
  if (Storage* storage = Storage::Instance.get()) storage->SetDataForStruct(iIndex, *picture, texts...);
}

// The picture, or m_spriteDefault when it cannot be had. It waits for a free place among kMaxDownloads and
// holds it until decoded, so that no more answers than that wait in memory; the decoding happens on the
// decoder's thread while the frames go on.
eng::Routine ControllerServer::IEDownloadPicture(std::string url, std::shared_ptr<eng::Sprite> picture) {
  *picture = m_spriteDefault;
  const std::string address = pictureAddress(url);
  if (address.empty()) co_return;
  if (m_nDownloading >= kMaxDownloads) {
    // A place frees in a frame that runs for another download's answer.
    eng::WaitUntil placeFree{[self = eng::Ref<ControllerServer>(this)] {
      return !self || self->m_nDownloading < kMaxDownloads;
    }, true};
    co_await placeFree;
  }
  CountedIn downloading(m_nDownloading);
  eng::HttpRequest request = eng::http().get(address, m_pictureRequest);
  eng::WaitUntil answered{[request] { return request.done(); }, true};
  co_await answered;
  if (!request.result().ok()) co_return;  // the HTTP client has said why
  size_t reserved = 0;  // given back unless the picture is had
  eng::ScopeGuard giveBack{[this, &reserved] { m_nPictureBytes -= reserved; }};
  if (!reserveMemory(request.result().body, reserved)) {
    eng::Log::warning(eng::format("Cross-promotion: the picture {} is not used: the pictures of this run would take "
                                  "more than {} bytes", printable(address), m_nPictureBudgetBytes));
    co_return;
  }
  eng::ImageDecodeJob job = m_pDecoder->submit(request.result().body, kPictureLimits);
  eng::WaitUntil decodedNow{[job] { return job.done(); }, true};
  co_await decodedNow;
  eng::DecodedImage decoded = job.take();
  if (!decoded.image) {
    eng::Log::warning(eng::format("Cross-promotion: the picture {} is not used: {}", printable(address), decoded.error));
    co_return;
  }
  *picture = eng::SpriteRegistry::add(std::move(*decoded.image));
  reserved = 0;  // kept for the run
}

// Takes the memory the picture's header declares from the budget; false when it would go past it. Pictures
// the decoder will refuse (no readable header, over kPictureLimits) take nothing.
bool ControllerServer::reserveMemory(std::string_view bytes, size_t& reserved) {
  std::optional<eng::ImageSize> declared = eng::readImageSize(bytes);
  if (!declared || declared->width > kPictureLimits.maxWidth || declared->height > kPictureLimits.maxHeight)
    return true;
  const size_t needed = size_t(declared->width) * size_t(declared->height) * sizeof(uint32_t);
  if (m_nPictureBytes + needed > m_nPictureBudgetBytes) return false;
  m_nPictureBytes += needed;
  reserved = needed;
  return true;
}

std::string ControllerServer::pictureAddress(const std::string& url) const {
  if (m_strBaseUrl.empty() || url.empty()) return {};
  if (hasScheme(url)) return url;  // the HTTP client fetches only http and https
  if (url.front() == '/') return origin(m_strBaseUrl) + url;
  return joinUrl(m_strBaseUrl, url);
}
