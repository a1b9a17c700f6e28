-- Headless session on the dummy backend with a VST2 (LXVST) plug-in. Phase "create": a stereo
-- track with the plug-in, audio rolled through it with the parameter set, session saved (the
-- plug-in's state as its chunk). Phase "reload": the saved session loaded again and the
-- parameter read back.
-- args: phase, session folder, plug-in name, parameter value (create only)
local phase, dir, plugin_name, value = arg[1], arg[2], arg[3], tonumber(arg[4])

local function finish(msg)
  if msg then print("FAIL: " .. msg) end
  io.stdout:flush()
  -- Closing a reloaded session can hang in the dummy backend's thread join; the process
  -- ends here instead, after everything has been printed and saved.
  os.exit(msg and 1 or 0)
end

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
if not backend then finish("no dummy backend") end
backend:set_sample_rate(48000)
backend:set_buffer_size(512)
if AudioEngine:start(false) ~= 0 then finish("engine did not start") end

if phase == "create" then
  local s = create_session(dir, "roundtrip", 48000)
  if not s then finish("no session") end
  local track = s:new_audio_track(2, 2, nil, 1, "Fixture", -1, ARDOUR.TrackMode.Normal, true):front()
  print("track.inputs=" .. track:n_inputs():n_audio())
  local proc = ARDOUR.LuaAPI.new_plugin(s, plugin_name, ARDOUR.PluginType.LXVST, "")
  if proc:isnil() then finish("plug-in not found: " .. plugin_name) end
  if track:add_processor_by_index(proc, 0, nil, true) ~= 0 then finish("cannot insert the plug-in") end
  local plugin = proc:to_insert():plugin(0)
  print("plugin.name=" .. plugin:name())
  print("plugin.maker=" .. plugin:maker())
  print("plugin.parameter_count=" .. plugin:parameter_count())
  ARDOUR.LuaAPI.set_processor_param(proc, 0, value)
  s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  sleep(0.5)
  s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  sleep(0.2)
  print("played=" .. (s:transport_sample() > 0 and "yes" or "no"))
  print("set.value=" .. ARDOUR.LuaAPI.get_processor_param(proc, 0, true))
  s:save_state("", false, false, false, false, false)
  finish()
elseif phase == "reload" then
  local s = load_session(dir, "roundtrip")
  if not s then finish("session did not reload") end
  for t in s:get_tracks():iter() do
    local p = t:nth_plugin(0)
    if not p:isnil() then
      print("reloaded.name=" .. p:to_insert():plugin(0):name())
      print("reloaded.value=" .. ARDOUR.LuaAPI.get_processor_param(p, 0, true))
    end
  end
  finish()
end
finish("unknown phase " .. tostring(phase))
